# make test              build build/ and run every test
# make test SANITIZE=1   the same in build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer
# make test TSAN=1       build-tsan/ with ThreadSanitizer: only the test programs that hold concurrency
#                        suites, running the tests labelled "concurrency"
# make run [ARGS=...]    build build/ and run the player: a window with sound (no ARGS by default;
#                        for example ARGS="--headless --seconds 10")
# make xvfb-check        build the player in build/ and play app/roads/typical.json headless and in a
#                        window under Xvfb, comparing the screenshots (each channel within 1)
# make bench             build build-bench/ (Release) and run every benchmark
# make art               regenerate the placeholder atlases in assets/Sprites/ from tools/art/*.json
# make sounds            regenerate the sounds in assets/Sounds/ (and the pattern charts) with tools/soundgen
# make clean             remove every build folder

SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c

CMAKE ?= cmake
CTEST ?= ctest
JOBS  ?= $(shell nproc 2>/dev/null || echo 4)
ARGS  ?=
BENCH_ARGS ?=

SANITIZE ?= 0
TSAN ?= 0

ifeq ($(SANITIZE)$(TSAN),11)
$(error SANITIZE=1 and TSAN=1 cannot be combined)
endif

ifeq ($(SANITIZE),1)
BUILD_DIR := build-asan
SANITIZER_FLAGS := -DSANITIZE=ON -DTSAN=OFF
CTEST_FLAGS :=
else ifeq ($(TSAN),1)
BUILD_DIR := build-tsan
SANITIZER_FLAGS := -DSANITIZE=OFF -DTSAN=ON
CTEST_FLAGS := -L concurrency --no-tests=ignore
BUILD_TARGET := --target test_programs
else
BUILD_DIR := build
SANITIZER_FLAGS := -DSANITIZE=OFF -DTSAN=OFF
CTEST_FLAGS :=
endif

BUILD_TARGET ?=
BENCH_DIR := build-bench

.PHONY: test run xvfb-check bench art sounds clean deps

deps:
	@scripts/install-deps

test: deps
	$(CMAKE) -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON $(SANITIZER_FLAGS)
	$(CMAKE) --build $(BUILD_DIR) -j $(JOBS) $(BUILD_TARGET)
	$(CTEST) --test-dir $(BUILD_DIR) -j $(JOBS) --output-on-failure --timeout 120 $(CTEST_FLAGS)

run: deps
	$(CMAKE) -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=OFF -DTSAN=OFF
	$(CMAKE) --build build -j $(JOBS) --target player
	build/app/player $(ARGS)

xvfb-check: deps
	$(CMAKE) -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=OFF -DTSAN=OFF
	$(CMAKE) --build build -j $(JOBS) --target player shot_compare
	scripts/xvfb-check build

bench: deps
	$(CMAKE) -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSANITIZE=OFF -DTSAN=OFF
	$(CMAKE) --build $(BENCH_DIR) -j $(JOBS)
	@found=0; \
	for program in $(BENCH_DIR)/bench/bench_*; do \
	    [ -x "$$program" ] || continue; \
	    found=1; \
	    echo "== $$program"; \
	    "$$program" $(BENCH_ARGS); \
	done; \
	[ $$found -eq 1 ] || echo "No benchmark is built."

# The generated pages and frame lists are committed; the ArtgenCheck test
# fails until they match the manifests again.
art: deps
	$(CMAKE) -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=OFF -DTSAN=OFF
	$(CMAKE) --build build -j $(JOBS) --target artgen
	build/tools/artgen/artgen .

# The sounds and the pattern charts are committed; the SoundgenCheck test
# fails until they match the tool again.
sounds: deps
	$(CMAKE) -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=OFF -DTSAN=OFF
	$(CMAKE) --build build -j $(JOBS) --target soundgen
	build/tools/soundgen/soundgen .

clean:
	rm -rf build build-asan build-tsan build-bench
