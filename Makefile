# The two set-up commands: `make run` opens the window against a local sandbox, `make test` runs
# every test. Both install missing Debian packages and build first: `make run` the two programs alone,
# `make test` everything. `make package` makes the Debian package of the two programs in $(BUILD_DIR).
# `make format-check` checks the project's C++ sources against .clang-format, as CI does before its tests;
# `make format` rewrites them to it.
#
# Each build folder is configured from one of CMakePresets.json's presets: `default` (RelWithDebInfo, with
# the tests and benchmarks) for build/, `sanitize` for build-sanitize/, `fuzz` for build-fuzz/.
#
# Each step shows a short account of itself (scripts/quietly); its whole output goes to
# $(BUILD_DIR)/log/STEP.log, and its end is shown when the step fails. V=1 shows it all as it comes.
PRESET ?= default
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
LOG_DIR = $(BUILD_DIR)/log
QUIETLY = scripts/quietly

# The project's own C++ sources: those git tracks, which leaves out the code generated in build folders.
CXX_SOURCES = $(shell git ls-files -- '*.cpp' '*.h' 2>/dev/null)

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps build programs test run bench package format-check format sanitize fuzz clean

# A configure that fails leaves no CMakeCache.txt behind, so that the next make configures again instead
# of building in a half-configured folder.
.DELETE_ON_ERROR:

all: build

deps:
	@LOG_DIR=$(LOG_DIR) scripts/install-deps

# Configured again when the presets change, so that a folder made before keeps their settings (a cache
# without a build type builds unoptimised).
$(BUILD_DIR)/CMakeCache.txt: CMakePresets.json | deps
	@$(QUIETLY) configure $(LOG_DIR)/configure.log cmake --preset $(PRESET) -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	@$(QUIETLY) build $(LOG_DIR)/build.log cmake --build $(BUILD_DIR) -j $(JOBS)

# The window's program and the sandbox alone, in the same folder as everything else, so that a later
# `make test` builds only the tests and benchmarks on top.
programs: deps $(BUILD_DIR)/CMakeCache.txt
	@$(QUIETLY) build $(LOG_DIR)/build.log \
	  cmake --build $(BUILD_DIR) -j $(JOBS) --target adwords-demo campaign-sandbox

test: build
	@$(QUIETLY) --tests test $(LOG_DIR)/test.log \
	  ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

run: programs
	@$(BUILD_DIR)/bin/adwords-demo --sandbox

bench: build
	scripts/run-benchmarks $(BUILD_DIR)/bench/bin

package: build
	@$(QUIETLY) package $(LOG_DIR)/package.log cmake --build $(BUILD_DIR) --target package
	@sed -n 's/^CPack: - package: \(.*\) generated\.$$/package: \1/p' $(LOG_DIR)/package.log

# Each file that clang-format would change is named with the lines it would change.
# Outside a git checkout there is no list of sources, and clang-format without files would read stdin.
format-check: deps
	@test -n "$(CXX_SOURCES)" || { echo "format-check: no C++ sources tracked by git here" >&2; exit 2; }
	@$(QUIETLY) format-check $(LOG_DIR)/format-check.log clang-format --dry-run --Werror $(CXX_SOURCES)

format: deps
	@test -n "$(CXX_SOURCES)" || { echo "format: no C++ sources tracked by git here" >&2; exit 2; }
	@clang-format -i $(CXX_SOURCES)

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of its own.
sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize BUILD_DIR=build-sanitize

# The fuzz targets (tests/fuzz) built with clang's libFuzzer in a folder of their own, all three run
# at once for FUZZ_SECONDS each; e.g. `make fuzz FUZZ_SECONDS=600`.
fuzz:
	@scripts/install-deps fuzz
	cmake --preset fuzz -B $(FUZZ_DIR)
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_DIR)/bin $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) build-sanitize $(FUZZ_DIR)
