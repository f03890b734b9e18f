# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
MONKEY_BUILD ?= build-monkey
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
PKG_BUILD  ?= build-pkg
JOBS       ?= $(shell nproc)

CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build run test test-plain test-asan test-fuzz fuzz fuzz-build package bench monkey clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/morvane

# The sanitizer build runs first so that CTest's summary of the plain build ends the output.
test: deps test-asan test-fuzz test-plain

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE no-asan

# The fuzz target needs clang's libFuzzer, so it has a build of its own.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	      -DMORVANE_GUI=OFF -DMORVANE_TESTS=OFF -DMORVANE_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	./scripts/fuzz.sh $(FUZZ_BUILD)/tests/core/fuzz/game_fuzz $(FUZZ_SECONDS)

test-fuzz: fuzz-build
	./scripts/fuzz.sh $(FUZZ_BUILD)/tests/core/fuzz/game_fuzz 60

package: deps
	cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=Release -DMORVANE_TESTS=OFF
	cmake --build $(PKG_BUILD) -j $(JOBS)
	cmake --build $(PKG_BUILD) --target package

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMORVANE_BENCH=ON -DMORVANE_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	cmake --build $(BENCH_BUILD) --target run-benchmarks

# The long monkey test: five minutes of random events per layout against the
# sanitizer build. MONKEY_SEED picks another sequence of events.
MONKEY_SEED    ?= 1
MONKEY_SECONDS ?= 300
monkey: deps
	cmake -S . -B $(MONKEY_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON
	cmake --build $(MONKEY_BUILD) -j $(JOBS) --target morvane
	for screen in 1024x768 1280x1024; do \
	    tests/monkey/monkey.py $(MONKEY_BUILD)/app/morvane --screen $$screen --seed $(MONKEY_SEED) \
	        --events 100000 --seconds $(MONKEY_SECONDS) --out $(MONKEY_BUILD)/monkey-long/$$screen || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(PKG_BUILD) $(MONKEY_BUILD)
