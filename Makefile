# Set-up and build commands. Each purpose has its own build folder.
JOBS ?= $(shell nproc)
CMAKE ?= cmake

# The build tool a new folder is configured for: Ninja (installed by `make
# deps`), which runs every compile of the build as soon as its inputs are
# there, so the test programs' sources compile beside the libraries and the
# compile-alone check fills whatever job is free, to the end. Make's recursive
# build starts a target's sources only once every library it links is built,
# and the last test programs compiled on a few cores. A folder configured
# before keeps the tool it was made with (CMake refuses to switch), so an
# existing build folder goes on working; `make clean` moves it to Ninja.
# Expanded when a recipe runs, after `deps` has installed Ninja.
generator = -G "$(or $(shell sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' $(1)/CMakeCache.txt 2>/dev/null),$(if $(shell command -v ninja 2>/dev/null),Ninja,Unix Makefiles))"

.PHONY: all deps run test check-alone test-clang screenshots bench bench-startup clean

all: test

deps:
	@bash scripts/install-deps.sh

# Every program of the build (the default target without the tests), then the
# diary. The folder is configured once: a later build re-runs CMake by itself
# when a CMakeLists.txt changed, so a second `make run` starts at once.
build/run/CMakeCache.txt:
	$(CMAKE) $(call generator,build/run) -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLM_TESTS=OFF -DCMAKE_UNITY_BUILD=ON

run: deps build/run/CMakeCache.txt
	$(CMAKE) --build build/run -j $(JOBS)
	./build/run/zolm $(ARGS)

# The tests' build: sanitizers on, sources compiled a few to a unit, and line
# tables only for debug information (what the sanitizers' reports name; a
# folder configured with -g has the variables too, for a debugger).
test_configure = $(CMAKE) $(call generator,build/test) -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DZOLM_SANITIZE=ON \
	-DZOLM_BENCH=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
	-DZOLM_CHECK_ALONE_BY_DEFAULT=OFF

test: deps
	$(test_configure)
	$(CMAKE) --build build/test -j $(JOBS)
	@# GUI cases mostly wait on their X server and on each other's processes:
	@# twice as many run at once as there are cores, the headless ones
	@# (which only compute, and count twice) at most one per core.
	cd build/test && \
		ctest --output-on-failure -j $$((2 * $(JOBS))) --timeout 300

# Every source of the tests' build that the unity build compiles after others
# compiled on its own, syntax only (cmake/StandaloneCheck.cmake): a file that
# does not include what it uses fails here as it would fail a plain build.
# Not part of `make test`, whose build it would make twice as long; CI runs
# it after the tests (.ci/run).
check-alone: deps
	$(test_configure)
	$(CMAKE) --build build/test -j $(JOBS) --target standalone_check

# The whole suite built with Clang and run, in build/clang, as `make test` does
# with GCC; warnings are errors for the project's own code (the toolkit's and
# the test framework's headers are system headers). Not part of `make test`:
# a cold build takes about half an hour on a busy 8-core machine (`clang` is
# not among the dependencies: apt-get install clang).
test-clang: deps
	CC=clang CXX=clang++ $(CMAKE) $(call generator,build/clang) -S . -B build/clang -DCMAKE_BUILD_TYPE=Debug -DZOLM_SANITIZE=ON \
		-DZOLM_BENCH=ON -DZOLM_WERROR=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
		-DCMAKE_C_FLAGS_DEBUG=-g1
	$(CMAKE) --build build/clang -j $(JOBS)
	cd build/clang && \
		ctest --output-on-failure -j $$((2 * $(JOBS))) --timeout 300

# A PNG of every window of the layout tables (tests/layout/WindowTableTest.cpp,
# opened on its seeded diary, and tests/viewer/gui/WindowTableTest.cpp, as
# viewer-<row>.png) at both fonts the tests check: the default one in
# build/screenshots/ and the 1.25 times larger one (GDK_DPI_SCALE=1.25) in
# build/screenshots/large-font/ (one file per window and font, named after its
# row). Built in the tests' folder; the layout check's verdict is printed too,
# but the pictures are written either way.
screenshots: deps
	$(test_configure)
	$(CMAKE) --build build/test -j $(JOBS) --target layout_tests viewer_gui_tests
	rm -rf build/screenshots
	mkdir -p build/screenshots/large-font
	-cd build/test && ZOLM_SCREENSHOTS=$(CURDIR)/build/screenshots \
		ctest -R '^layout_tests/' -j $(JOBS) --output-on-failure
	@# The route map once more at each font with the web view on: its picture shows the map.
	-cd build/test && ZOLM_SCREENSHOTS=$(CURDIR)/build/screenshots \
		ctest -R '^layout_tests_web_map/default$$' --output-on-failure
	-cd build/test && ZOLM_SCREENSHOTS=$(CURDIR)/build/screenshots/large-font \
		ctest -R '^layout_tests_large_font/' -j $(JOBS) --output-on-failure
	-cd build/test && ZOLM_SCREENSHOTS=$(CURDIR)/build/screenshots/large-font \
		ctest -R '^layout_tests_web_map/large_font$$' --output-on-failure
	-cd build/test && ZOLM_SCREENSHOTS=$(CURDIR)/build/screenshots \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		../../tests/support/own-display.sh ./viewer_gui_tests --gtest_filter='Viewer/ViewerWindowTable.*'
	-cd build/test && ZOLM_SCREENSHOTS=$(CURDIR)/build/screenshots/large-font GDK_DPI_SCALE=1.25 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		../../tests/support/own-display.sh ./viewer_gui_tests --gtest_filter='Viewer/ViewerWindowTable.*'
	@echo "$$(ls build/screenshots/*.png 2>/dev/null | wc -l) pictures in build/screenshots," \
		"$$(ls build/screenshots/large-font/*.png 2>/dev/null | wc -l) in build/screenshots/large-font"

# pipefail: a benchmark that fails stops `make bench` despite its tee.
bench: SHELL := /bin/bash
bench: deps
	$(CMAKE) $(call generator,build/bench) -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZOLM_TESTS=OFF -DZOLM_BENCH=ON
	$(CMAKE) --build build/bench -j $(JOBS)
	@# Each under a display of its own: the chart and list benchmarks draw windows.
	@# Everything they print also goes to build/bench/bench.log, whose RATIO
	@# lines (subject / reference) are printed again at the end.
	@set -e -o pipefail; : >build/bench/bench.log; \
	for b in build/bench/bench_*; do [ -x "$$b" ] || continue; echo "== $$b" | tee -a build/bench/bench.log; \
		xvfb-run -a "$$b" 2>&1 | tee -a build/bench/bench.log; done; \
	echo "== bench/startup" | tee -a build/bench/bench.log; \
	xvfb-run -a bash bench/startup/run-startup-bench.sh build/bench 2>&1 | tee -a build/bench/bench.log; \
	echo "== bench/tcx" | tee -a build/bench/bench.log; \
	bash bench/tcx/run-tcx-bench.sh build/bench 2>&1 | tee -a build/bench/bench.log; \
	echo "== RATIO lines (subject / reference)"; grep '^RATIO ' build/bench/bench.log

# The start-up time and memory of the diary against its size (not part of
# `make test`): a ten-year diary, a one-day diary and sqlite3 on the first,
# beside the empty frame, with the two RATIO lines at the end.
bench-startup: deps
	$(CMAKE) $(call generator,build/bench) -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZOLM_TESTS=OFF -DZOLM_BENCH=ON
	$(CMAKE) --build build/bench -j $(JOBS) --target zolm make_startup_diary empty_frame
	xvfb-run -a bash bench/startup/run-startup-bench.sh build/bench

clean:
	rm -rf build

