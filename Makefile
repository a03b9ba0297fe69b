# The two set-up commands of the README. Both install what is missing, then build.
#   make test   check format, include and awaiting rules, configure, build (sanitizers on), run every test
#   make run    configure, build and start the program
#   make wake   install, as root, pkexec and the wake helper with its polkit action (the settings'
#               wake toggle needs them)
#   make walk   build the test programs (sanitizers on) and walk every page of the window, clicking
#               every control, over a month of the benchmarks' world
#   make tsan   build the tests with ThreadSanitizer and run the programs whose work is concurrent
#   make format rewrite the C++ sources to .clang-format (make test fails on any drift)
#   make shots  picture the view gallery in light and dark, English and French, into build/shots
#   make bench  build the benchmark programs (Release) and write their databases when missing
#   make fuzz   build the libFuzzer programs with clang (scripts/fuzz.sh runs one)
#   make cold-time  time a cold make test (COLD_CI=1: .ci/run) of HEAD on two cores, from a fresh clone
SHELL := /bin/bash
JOBS ?= $(shell nproc)
TEST_BUILD := build/test
RUN_BUILD := build/run

.PHONY: format test walk run wake deps configure-test configure-run bench bench-check fuzz fuzz-check tsan \
	clean shots cold-time

deps:
	@./scripts/install-deps.sh

# -g1: line tables are all the sanitizers' reports need, and full debug information slows every
# compile. Nothing is optimised (see tallisk_optimize_under_tsan). The libraries are shared, and
# any warning fails the build.
configure-test: deps
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALLISK_SANITIZE=ON \
		-DTALLISK_UNITY=ON -DTALLISK_SHARED=ON -DTALLISK_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
		>/dev/null

test: configure-test
	@./scripts/check-format.sh
	@./scripts/check-includes.py
	@./scripts/check-awaits.py
	@./scripts/check-lookups.py
	@./scripts/check-lifetimes.py
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS) -LE walk

# The window walk: minutes under the sanitizers, so it is built and run beside `make test` rather than in it.
walk: configure-test
	@cmake --build $(TEST_BUILD) -j $(JOBS) --target UIWalkTests
	@ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS) -L walk

configure-run: deps
	@cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLISK_TESTS=OFF >/dev/null

run: configure-run
	@cmake --build $(RUN_BUILD) -j $(JOBS)
	@./scripts/start.sh $(RUN_BUILD)

# The wake helper and its action belong in system folders, where polkit trusts them: an
# administrator puts them there, once, from the configured run build.
wake: configure-run
	@./scripts/install-wake.sh $(RUN_BUILD)

# SHOTS_VIEWS names the pages (all when empty); SHOTS_PLATFORM=xvfb draws under Xvfb.
SHOTS_DIR ?= build/shots
SHOTS_VIEWS ?=
shots: configure-run
	@cmake --build $(RUN_BUILD) --target tallisk-shots -j $(JOBS)
	@./scripts/shots.sh $(RUN_BUILD) $(SHOTS_DIR) $(SHOTS_VIEWS)

bench: deps
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLISK_TESTS=OFF -DTALLISK_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@build/bench/bench/MakeBenchDatabases build/bench/bench-data

# CI's check that `make bench` still builds: every benchmark program, compiled and linked in the
# test build over the libraries its tests use, so no library is built again for it. Nothing is
# run; any warning fails it.
bench-check: configure-test
	@cmake --build $(TEST_BUILD) -j $(JOBS) --target tallisk-bench

fuzz: deps
	@cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLISK_TESTS=OFF -DTALLISK_FUZZ=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target tallisk-fuzz

# CI's check that `make fuzz` still builds: the same programs and the core under clang, but batched,
# unoptimised and without the fuzzer's coverage or the sanitizers, which cost most of its time.
# Nothing is run; any warning fails it.
fuzz-check: deps
	@cmake -S . -B build/fuzz-check -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g0" \
		-DTALLISK_TESTS=OFF -DTALLISK_FUZZ=ON -DTALLISK_FUZZ_INSTRUMENT=OFF -DTALLISK_UNITY=ON \
		-DTALLISK_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build/fuzz-check -j $(JOBS) --target tallisk-fuzz

# The concurrent parts: the run's store lines, the fetcher, its pacer and circuits, the run lock.
# The loopback test servers are built into the test support, so they are instrumented too.
TSAN_PROGRAMS := MeasurementTests StoreAccessTests PlatformTests
tsan: deps
	@cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALLISK_TSAN=ON \
		-DTALLISK_UNITY=ON -DCMAKE_CXX_FLAGS_DEBUG="-g1" >/dev/null
	@cmake --build build/tsan -j $(JOBS) --target $(TSAN_PROGRAMS)
	@for program in $(TSAN_PROGRAMS); do \
		TALLISK_LANGUAGE=en TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
		build/tsan/tests/$$program --gtest_brief=1 || exit 1; \
	done

# COLD_CORES names the two cores (default 0,1): pick two that nothing else uses.
COLD_CORES ?= 0,1
COLD_CI ?=
cold-time: deps
	@TALLISK_COLD_CORES=$(COLD_CORES) ./scripts/cold-build-time.sh $(if $(COLD_CI),--ci)

clean:
	rm -rf build

format:
	@./scripts/check-format.sh --fix
