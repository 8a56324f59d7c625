# The commands of the README. Each one first makes sure the Debian packages
# it needs are installed: tools/install_deps.sh and the groups of
# tools/debian-packages.txt (make deps installs every group).
.PHONY: all run test bench deps build clean
.DEFAULT_GOAL := all

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEPS = @tools/install_deps.sh

all: build-package

deps:
	$(DEPS)

build:
	$(DEPS) build
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/trigcourse $(ARGS)

test:
	$(DEPS) build tests web web-tests package package-tests fuzz
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	@# The web build the web tests open, made here with all the cores like the
	@# native one, so ctest's web.build finds it up to date.
	cmake -DWEB_BUILD=build/web-build -DWEB_OUT=build/web -DNATIVE=build/debug/trigcourse -DJOBS=$(JOBS) -P cmake/web_build.cmake
	ctest --preset debug
	$(MAKE) --no-print-directory check-package
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	$(MAKE) --no-print-directory fuzz-replay

bench:
	$(DEPS) build bench
	cmake --preset release -DTRIGCOURSE_BENCH=ON >/dev/null
	cmake --build --preset release -j $(JOBS)
	./build/release/trigcourse_bench
	@if [ -x bench/whole_run.sh ]; then bench/whole_run.sh build/release/trigcourse; fi
	bench/large_script.sh build/release/trigcourse 10 100

clean:
	rm -rf build

# Installing and packaging. The program alone is built, optimised and
# hardened, in build/package. `make install` honours PREFIX and DESTDIR, and
# as root compiles nothing itself: the build is made (or brought up to date)
# as the user who owns the source tree. `make uninstall` removes what the
# last `make install` listed in build/package/install_manifest.txt.
# `make package` makes the Debian package and an archive of the web build.
.PHONY: build-package install uninstall package check-package
PREFIX ?= /usr/local
# ~ at the start of PREFIX is the home folder, whichever shell passed it on.
override PREFIX := $(patsubst ~/%,$(HOME)/%,$(patsubst ~,$(HOME),$(PREFIX)))
MANIFEST = build/package/install_manifest.txt

build-package:
	$(DEPS) build
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)

install:
	@case "$(PREFIX)" in /*) ;; *) echo "make install: PREFIX must be an absolute path, not '$(PREFIX)'" >&2; exit 2;; esac
	$(DEPS) build
	@owner=$$(stat -c %U .); \
	if [ "$$(id -u)" = 0 ] && [ "$$owner" != root ]; then \
	  echo "Building as $$owner, who owns the source tree"; \
	  runuser -u "$$owner" -- $(MAKE) --no-print-directory build-package; \
	else \
	  $(MAKE) --no-print-directory build-package; \
	fi
	DESTDIR="$(DESTDIR)" cmake --install build/package --prefix "$(PREFIX)" --strip
	@[ "$$(id -u)" != 0 ] || chown --reference=build/package $(MANIFEST)

uninstall:
	@tools/uninstall.sh $(MANIFEST) "$(PREFIX)" "$(DESTDIR)"

package:
	$(DEPS) build package web
	$(MAKE) --no-print-directory build-package
	cd build/package && cpack
	$(MAKE) --no-print-directory web WEB_NATIVE=build/package/trigcourse
	cmake --build build/package --target web_archive
	@ls -l build/package/*.deb build/package/*.tar.gz

check-package:
	$(DEPS) build package web package-tests
	$(MAKE) --no-print-directory package
	ctest --preset package

# The course in a web browser: the root project built with Emscripten's
# toolchain (build/web-build) into build/web, the folder a web server serves
# and trigcourse.html, the course in one file. The native program the build
# needs for the page export and the icons is the release build, or
# WEB_NATIVE. The web tests (in Chromium, Firefox and WebKit) are ctest's
# label "web": make test runs them with the rest, make web-test alone.
.PHONY: web web-test web-bench serve
WEB_NATIVE ?= build/release/trigcourse
NPM_CI = [ node_modules/.package-lock.json -nt package-lock.json ] || \
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund

web:
	$(DEPS) build web
	@if [ "$(WEB_NATIVE)" = build/release/trigcourse ]; then $(MAKE) --no-print-directory build; fi
	cmake -DWEB_BUILD=build/web-build -DWEB_OUT=build/web -DNATIVE=$(WEB_NATIVE) -DJOBS=$(JOBS) -P cmake/web_build.cmake

web-test:
	$(DEPS) build tests web web-tests
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -L web

web-bench: web
	$(DEPS) web-tests
	@$(NPM_CI)
	node bench/web_measure.mjs

serve: web
	@echo "The course is at http://localhost:8000/ (Ctrl+C stops the server)"
	cd build/web && python3 -m http.server 8000 --bind 127.0.0.1

# Fuzzing: libFuzzer harnesses and a random-key soak, built with clang and the
# sanitizers (preset fuzz). fuzz-replay runs each harness once over its
# committed corpus (part of make test); make fuzz runs each for FUZZ_SECONDS
# and then SOAK_SESSIONS random-key sessions in SOAK_JOBS processes.
.PHONY: fuzz fuzz-build fuzz-replay
FUZZ_SECONDS ?= 180
SOAK_SESSIONS ?= 3000
SOAK_JOBS ?= 4

fuzz-build:
	$(DEPS) build fuzz
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

fuzz-replay: fuzz-build
	ctest --preset fuzz

fuzz: fuzz-build
	tests/fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(SOAK_SESSIONS) $(SOAK_JOBS)

# Faults made on purpose (tests/mutants.txt), one at a time in a copy of the
# tree under /tmp, to see that the tests catch each. Slow: not part of test.
.PHONY: mutants
mutants:
	$(DEPS) build tests
	python3 tools/mutants.py --jobs $(JOBS)
