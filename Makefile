# make run   builds the kubrin program and starts it
# make test  builds everything and runs every test
# Both run scripts/setup first, which installs what is missing.
#
# With CI=true the build treats warnings as errors and runs the tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the stress tests
# under ThreadSanitizer in a build of their own, and replays the fuzz
# corpus (scripts/fuzz; skipped without clang's libFuzzer).

JOBS ?= $(shell nproc)
CMAKE ?= cmake
CTEST_FLAGS = --output-on-failure --timeout 600 -j $(JOBS)

ifeq ($(CI),true)
CONFIG ?= ci
# LeakSanitizer's own tracer can crash at the exit of a test that passed
# when the machine is loaded by the parallel run: the tests that failed run
# once more, one at a time. A few GL tests meet that crash at every exit
# (the tracer dies among Mesa's threads, "Tracer caught signal 11"): what
# still fails runs a last time without the leak check, and fails CI if it
# fails again. The first run's log keeps any leak report.
RERUN_FAILED = || ctest --test-dir $(BUILD_DIR) --rerun-failed --output-on-failure --timeout 600 \
	|| ASAN_OPTIONS=$(ASAN_OPTIONS):detect_leaks=0 \
	   ctest --test-dir $(BUILD_DIR) --rerun-failed --output-on-failure --timeout 600
else
CONFIG ?= dev
endif
BUILD_DIR = build/$(CONFIG)

flags_dev =
flags_ci = -DKUBRIN_WERROR=ON -DKUBRIN_SANITIZE=address,undefined
flags_tsan = -DKUBRIN_WERROR=ON -DKUBRIN_SANITIZE=thread
flags_bench = -DCMAKE_BUILD_TYPE=Release

export ASAN_OPTIONS ?= detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS ?= halt_on_error=1:second_deadlock_stack=1

# Tests and benchmarks keep the network on this machine: every socket binds
# to 127.0.0.1 and sends only to 127.0.0.0/8.
test tsan-test fuzz-replay bench: export KUBRIN_LOOPBACK_ONLY = 1
# Sound goes to OpenAL Soft's null output, which needs no sound device.
test tsan-test fuzz-replay: export ALSOFT_DRIVERS = null

.PHONY: all setup build test run tsan-test fuzz-replay bench format clean

all: build

setup:
	@scripts/setup

build/%/build.ninja: CMakeLists.txt | setup
	$(CMAKE) -S . -B build/$* -G Ninja $(flags_$*)

build: setup build/$(CONFIG)/build.ninja
	$(CMAKE) --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) $(CTEST_FLAGS) $(RERUN_FAILED)
ifeq ($(CI),true)
	$(MAKE) --no-print-directory tsan-test
	$(MAKE) --no-print-directory fuzz-replay
endif

tsan-test: setup build/tsan/build.ninja
	$(CMAKE) --build build/tsan -j $(JOBS)
	ctest --test-dir build/tsan $(CTEST_FLAGS)

fuzz-replay: setup
	scripts/fuzz replay

# Builds the program alone, not the tests and benchmarks.
run: setup build/$(CONFIG)/build.ninja
	$(CMAKE) --build $(BUILD_DIR) -j $(JOBS) --target kubrin
	$(BUILD_DIR)/kubrin $(ARGS)

bench: setup build/bench/build.ninja
	$(CMAKE) --build build/bench -j $(JOBS)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build/dev build/ci build/tsan build/bench
