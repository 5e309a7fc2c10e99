# A thin driver over CMake: `make run` builds and starts the program, `make test` builds and runs
# every test, once in a normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
# The interactive run keeps SPROFILE.DAT and the reports out of the source tree.
DATA ?= data

.PHONY: all deps build-deps configure build run test test-plain test-sanitized bench clean

all: build

# What building and running need; the tests need more (scripts/ensure-deps.sh says what).
build-deps:
	@scripts/ensure-deps.sh build

deps:
	@scripts/ensure-deps.sh test

configure: build-deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: deps configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target spotentry
	@mkdir -p $(DATA)
	@cd $(DATA) && exec ../$(BUILD)/spotentry $(ARGS)

test-plain: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitized: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSPOTENTRY_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

test: test-plain test-sanitized

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DSPOTENTRY_BENCHMARKS=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@bench/run.sh $(BENCH_BUILD)
	@bench/pty.sh $(BENCH_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
