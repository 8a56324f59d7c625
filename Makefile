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

bench: build
	./build/release/trigcourse_bench
	@if [ -x bench/whole_run.sh ]; then bench/whole_run.sh build/release/trigcourse; fi

clean:
	rm -rf build

# Installing and packaging. The program alone is built, optimised and
# hardened, in build/package; `make install` honours PREFIX and DESTDIR.
.PHONY: build-package install package check-package
PREFIX ?= /usr/local

build-package: deps
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)

install: build-package
	DESTDIR="$(DESTDIR)" cmake --install build/package --prefix "$(PREFIX)" --strip

package: build-package
	cd build/package && cpack
	@ls -l build/package/*.deb

check-package: package
	ctest --preset package
