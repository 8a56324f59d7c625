# The commands of the README. Each one first makes sure the Debian packages
# the build needs are installed.
.PHONY: run test bench deps build clean

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

deps:
	@tools/install_deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/trigcourse $(ARGS)

test: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug
	$(MAKE) --no-print-directory check-package
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	$(MAKE) --no-print-directory web-test WEB_NATIVE=build/debug/trigcourse
	$(MAKE) --no-print-directory fuzz-replay

bench: build
	./build/release/trigcourse_bench
	@if [ -x bench/whole_run.sh ]; then bench/whole_run.sh build/release/trigcourse; fi
	bench/large_script.sh build/release/trigcourse 10 100

clean:
	rm -rf build

# Installing and packaging. The program alone is built, optimised and
# hardened, in build/package; `make install` honours PREFIX and DESTDIR.
# `make package` makes the Debian package and an archive of the web build.
.PHONY: build-package install package check-package
PREFIX ?= /usr/local

build-package: deps
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)

install: build-package
	DESTDIR="$(DESTDIR)" cmake --install build/package --prefix "$(PREFIX)" --strip

package: build-package
	cd build/package && cpack
	$(MAKE) --no-print-directory web WEB_NATIVE=build/package/trigcourse
	cmake --build build/package --target web_archive
	@ls -l build/package/*.deb build/package/*.tar.gz

check-package: package
	ctest --preset package

# The course in a web browser: the Emscripten build in build/web (its own
# CMake project, src/hosts/web), its tests in Chromium, and a local server.
# The native program the build needs for the page export and the icons is
# the release build, or WEB_NATIVE.
.PHONY: web web-test web-bench serve
WEB_NATIVE ?= build/release/trigcourse
WEB_ENV = NODE_PATH=/usr/share/nodejs

web: deps
	@if [ "$(WEB_NATIVE)" = build/release/trigcourse ]; then $(MAKE) --no-print-directory build; fi
	$(WEB_ENV) emcmake cmake -S src/hosts/web -B build/web-build -DCMAKE_BUILD_TYPE=Release \
	  -DTRIGCOURSE_NATIVE=$(abspath $(WEB_NATIVE)) -DTRIGCOURSE_WEB_OUT=$(abspath build/web) >/dev/null
	$(WEB_ENV) cmake --build build/web-build -j $(JOBS)

web-test: web
	@[ node_modules/.package-lock.json -nt package-lock.json ] || PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
	@for t in tests/web/*.test.mjs; do \
	  echo "node --test $$t"; TRIGCOURSE_NATIVE=$(abspath $(WEB_NATIVE)) node --test $$t || exit 1; done

web-bench: web
	@[ node_modules/.package-lock.json -nt package-lock.json ] || PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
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

fuzz-build: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

fuzz-replay: fuzz-build
	ctest --preset fuzz

fuzz: fuzz-build
	tests/fuzz/run_fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(SOAK_SESSIONS) $(SOAK_JOBS)

# Faults made on purpose (tests/mutants.txt), one at a time in a copy of the
# tree under /tmp, to see that the tests catch each. Slow: not part of test.
.PHONY: mutants
mutants: deps
	python3 tools/mutants.py --jobs $(JOBS)
