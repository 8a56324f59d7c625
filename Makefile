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
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: build
	./build/release/trigcourse_bench
	@if [ -x bench/whole_run.sh ]; then bench/whole_run.sh build/release/trigcourse; fi

clean:
	rm -rf build
