# make play  - installs what is missing, builds, starts the local server and opens the game
#             (PLATFORM=1: the platform build, its sign-in and age check on this device)
# make test  - installs what is missing, builds and runs every test
# make loadtest - builds, then puts lumt-server under load with lumt-load
# make screens - builds, then draws every window into build/screens (open index.html)
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 30
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
# Debug information of the optimised builds. CI asks for line tables alone
# (DEBUG_INFO=-g1): a crash's backtrace is all it reads, and the full
# information took a third of the compile time.
DEBUG_INFO ?= -g
CONFIG     := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG"

.PHONY: all deps build play test test-asan bench golden clean fuzz loadtest screens

all: build

# SKIP_DEPS=1: the caller has just installed them (CI does so once per run).
deps:
ifeq ($(SKIP_DEPS),)
	@./scripts/install-deps.sh
endif

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) $(CONFIG)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@PLATFORM=$(PLATFORM) ./scripts/play.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) fuzz SKIP_DEPS=1

# Built with clang: it builds and runs this code about twice as fast as gcc
# under the sanitizers, and finds more (a stack variable used after its scope).
# Line tables are all the reports need.
$(BUILD_ASAN)/build.ninja:
	CXX=clang++ cmake -S . -B $(BUILD_ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
	  -DLUMT_SANITIZE=ON -DLUMT_BUILD_BENCH=OFF

# The unit and end-to-end tests again under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer: the checks of files, pictures and command lines
# (CTest label "check") give the same answer with or without a sanitizer, so
# only the unit tests and what they start are built.
test-asan: deps $(BUILD_ASAN)/build.ninja
	cmake --build $(BUILD_ASAN) -j $(JOBS) --target unit_tests
	cd $(BUILD_ASAN) && ctest -L unit --output-on-failure -j $(JOBS)

$(BUILD_FUZZ)/build.ninja:
	CXX=clang++ cmake -S tests/fuzz -B $(BUILD_FUZZ) $(CMAKE_GEN) $(CONFIG)

# Every libFuzzer target for FUZZ_SECONDS each; a longer run is
# `make fuzz FUZZ_SECONDS=3600` (tests/fuzz/README.md).
fuzz: deps $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	./tests/fuzz/run-fuzzers.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

bench: build
	$(BUILD)/bench/lumt_bench

# The server under load (tools/loadgen/README.md): run on demand, never by make test.
loadtest: build
	./tools/loadgen/loadtest.sh $(BUILD)

# Every window and scene in its main states on a fixed player store
# (tools/screens): one PNG each and the contact sheet index.html.
screens: build
	$(BUILD)/tools/screens/lumt-screens --out $(BUILD)/screens

# Rewrites the golden screenshots from the current renderer; review the
# pictures before committing them.
golden: build
	LUMT_UPDATE_GOLDEN=1 $(BUILD)/tests/unit_tests --gtest_filter='*Golden*'

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)
