# A thin driver over CMake: `make run` builds and starts the program, `make test` builds and runs
# every test, once in a normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
# Sub-makes (CMake's build) do not print the folders they enter and leave.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
# How long `make fuzz` runs each fuzz program.
FUZZ_SECONDS ?= 20

# `make test FILTER='KeyDecoder*:*Tmux*'` runs only the tests whose names match the GoogleTest
# pattern, by running both test programs with that filter; without it ctest runs everything.
ifneq ($(FILTER),)
run_tests = $(1)/spotentry_tests --gtest_brief=1 --gtest_filter='$(FILTER)' && \
	$(1)/spotentry_e2e_tests --gtest_brief=1 --gtest_filter='$(FILTER)'
else
run_tests = cd $(1) && ctest --output-on-failure -j $(JOBS)
endif

INSTALL_BUILD ?= build-install
PACKAGE_BUILD ?= build-package
PREFIX ?= /usr/local
# The folder `make run` works in (SPROFILE.DAT and the reports); data/ is inside the clone.
DATA ?= data

.PHONY: all deps build-deps package-deps configure build run test test-plain test-sanitized \
	fuzz-build fuzz bench clean install uninstall package format format-check

all: build

# What building and running need; the tests need more (scripts/ensure-deps.sh says what).
build-deps:
	@scripts/ensure-deps.sh build

package-deps:
	@scripts/ensure-deps.sh package

deps:
	@scripts/ensure-deps.sh test

configure: build-deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: deps configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target spotentry
	@mkdir -p $(DATA)
	@exec $(BUILD)/spotentry -C $(DATA) $(ARGS)

test-plain: build
	@$(call run_tests,$(BUILD))

test-sanitized: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSPOTENTRY_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@$(call run_tests,$(ASAN_BUILD))

# The fuzz programs are built with every test run, so none stops compiling unnoticed; the
# sources' layout is checked last, so a layout slip does not hide a test's result.
test: test-plain test-sanitized fuzz-build format-check

fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DSPOTENTRY_FUZZ=ON -DSPOTENTRY_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Runs each fuzz program for FUZZ_SECONDS, keeping its corpus and any crash input in the build
# folder; stops at the first program that finds a fault.
fuzz: fuzz-build
	@for source in tests/fuzz/*_fuzzer.cpp; do \
		name=$$(basename $$source .cpp); \
		mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
		echo "$$name: $(FUZZ_SECONDS) s"; \
		$(FUZZ_BUILD)/$$name -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_BUILD)/$$name- $(FUZZ_BUILD)/corpus/$$name || exit 1; \
	done

# The C++ sources as .clang-format lays them out: `make format-check` lists each file that
# differs and fails, `make format` lays them out so.
FORMATTED = $(shell find src tests bench \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
format-check: deps
	@clang-format --dry-run -Werror $(FORMATTED)

format: deps
	@clang-format -i $(FORMATTED)

# Built with the package's compiler and linker flags: the figures are those of the program as
# it is installed.
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=None -DSPOTENTRY_BENCHMARKS=ON -DSPOTENTRY_TESTS=OFF \
	  $(PACKAGE_CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@bench/run.sh $(BENCH_BUILD)
	@bench/report_tools.sh $(BENCH_BUILD)
	@bench/network.sh $(BENCH_BUILD)
	@bench/pty.sh $(BENCH_BUILD)

# Installs under PREFIX (DESTDIR honoured) from a build folder of its own, without the tests.
# CMake's install_manifest.txt leaves DESTDIR out, so the list `make uninstall` removes is kept
# with it. With AS_PACKAGE=1 the program is built as `make package` builds it (Debian's flags),
# so the package's build folder serves for both: the packaging tests install from it.
INSTALL_ROOT = $(if $(DESTDIR),$(abspath $(DESTDIR)))
INSTALL_PREFIX = $(abspath $(patsubst ~/%,$(HOME)/%,$(PREFIX)))
INSTALL_CMAKE_FLAGS = $(if $(AS_PACKAGE),$(PACKAGE_CONFIGURATION),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
install: $(if $(AS_PACKAGE),package-deps,build-deps)
	@cmake -S . -B $(INSTALL_BUILD) $(INSTALL_CMAKE_FLAGS) -DSPOTENTRY_TESTS=OFF \
	  -DCMAKE_INSTALL_PREFIX=$(INSTALL_PREFIX) >/dev/null
	@cmake --build $(INSTALL_BUILD) -j $(JOBS)
	@DESTDIR="$(INSTALL_ROOT)" cmake --install $(INSTALL_BUILD) --strip
	@sed 's|^|$(INSTALL_ROOT)|' $(INSTALL_BUILD)/install_manifest.txt \
	  > $(INSTALL_BUILD)/installed_files.txt

uninstall:
	@cmake -DMANIFEST=$(INSTALL_BUILD)/installed_files.txt -P packaging/uninstall.cmake

# The Debian package, built with Debian's compiler and linker flags, every hardening included.
BUILD_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
PACKAGE_CMAKE_FLAGS = -DCMAKE_CXX_FLAGS="$$($(BUILD_FLAGS) CPPFLAGS) $$($(BUILD_FLAGS) CXXFLAGS)" \
	-DCMAKE_EXE_LINKER_FLAGS="$$($(BUILD_FLAGS) LDFLAGS)"
PACKAGE_CONFIGURATION = -DCMAKE_BUILD_TYPE=None $(PACKAGE_CMAKE_FLAGS)
package: package-deps
	@cmake -S . -B $(PACKAGE_BUILD) $(PACKAGE_CONFIGURATION) -DSPOTENTRY_TESTS=OFF >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cd $(PACKAGE_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(INSTALL_BUILD) $(PACKAGE_BUILD)
