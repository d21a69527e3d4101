# Set-up and build commands. Each purpose has its own build folder.
JOBS ?= $(shell nproc)
CMAKE ?= cmake

.PHONY: all deps run test bench bench-startup clean

all: test

deps:
	@bash scripts/install-deps.sh

build/run/zolm: deps FORCE
	$(CMAKE) -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLM_TESTS=OFF
	$(CMAKE) --build build/run -j $(JOBS) --target zolm

run: build/run/zolm
	./build/run/zolm $(ARGS)

test: deps
	$(CMAKE) -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DZOLM_SANITIZE=ON -DZOLM_BENCH=ON
	$(CMAKE) --build build/test -j $(JOBS)
	cd build/test && \
		ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	$(CMAKE) -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZOLM_TESTS=OFF -DZOLM_BENCH=ON
	$(CMAKE) --build build/bench -j $(JOBS)
	@# Each under a display of its own: the chart and list benchmarks draw windows.
	@set -e; for b in build/bench/bench_*; do [ -x "$$b" ] || continue; echo "== $$b"; xvfb-run -a "$$b"; done
	@echo "== bench/startup"
	xvfb-run -a bash bench/startup/run-startup-bench.sh build/bench

# The start-up time and memory of the diary against its size (not part of
# `make test`): a ten-year diary, a one-day diary and sqlite3 on the first.
bench-startup: deps
	$(CMAKE) -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZOLM_TESTS=OFF -DZOLM_BENCH=ON
	$(CMAKE) --build build/bench -j $(JOBS) --target zolm make_startup_diary
	xvfb-run -a bash bench/startup/run-startup-bench.sh build/bench

clean:
	rm -rf build

FORCE:
