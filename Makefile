# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
MONKEY_BUILD ?= build-monkey
FUZZ_BUILD ?= build-fuzz
TSAN_BUILD ?= build-tsan
FUZZ_SECONDS ?= 300
PKG_BUILD  ?= build-pkg
JOBS       ?= $(shell nproc)

CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build run test test-plain test-asan test-tsan test-fuzz fuzz fuzz-build package bench book book-tools book-verify monkey clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/morvane

# The sanitizer build runs first so that CTest's summary of the plain build ends the output.
test: deps test-asan test-tsan test-fuzz test-plain

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE no-asan

# The tests that run threads (labelled tsan), under the thread sanitizer.
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMORVANE_TSAN=ON
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	TSAN_OPTIONS="suppressions=$(CURDIR)/tests/support/tsan.supp" \
	    ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) -L tsan

# The fuzz targets need clang's libFuzzer, so it has a build of its own.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	      -DMORVANE_GUI=OFF -DMORVANE_TESTS=OFF -DMORVANE_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	./scripts/fuzz.sh $(FUZZ_BUILD)/tests/core/fuzz/game_fuzz $(FUZZ_SECONDS) tests/core/fuzz/corpus
	./scripts/fuzz.sh $(FUZZ_BUILD)/tests/engine/fuzz/engine_fuzz $(FUZZ_SECONDS) tests/engine/fuzz/corpus

test-fuzz: fuzz-build
	./scripts/fuzz.sh $(FUZZ_BUILD)/tests/core/fuzz/game_fuzz 60 tests/core/fuzz/corpus
	./scripts/fuzz.sh $(FUZZ_BUILD)/tests/engine/fuzz/engine_fuzz 60 tests/engine/fuzz/corpus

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

# The books: resumable (each book file holds its progress), and the same
# bytes at the end of every complete run. The early book (every position of
# up to EARLY_DISCS discs) comes first; the opening book of the master's
# lines, to BOOK_DISCS discs, after it. BOOK_SECONDS bounds each run.
BOOK_BUILD ?= build-book
BOOK_DISCS ?= 14
EARLY_DISCS ?= 12
BOOK_SECONDS ?=
book-tools: deps
	cmake -S . -B $(BOOK_BUILD) -DCMAKE_BUILD_TYPE=Release -DMORVANE_GUI=OFF -DMORVANE_TESTS=OFF
	cmake --build $(BOOK_BUILD) -j $(JOBS) --target morvane-book morvane-early-book

book: book-tools
	./$(BOOK_BUILD)/engine/morvane-early-book --jobs $(JOBS) engine/book/early.book $(EARLY_DISCS) $(BOOK_SECONDS)
	./$(BOOK_BUILD)/engine/morvane-book engine/book/opening.book $(BOOK_DISCS) $(BOOK_SECONDS)

# Every entry of the early book against the solver: hours, not seconds.
book-verify: book-tools
	./$(BOOK_BUILD)/engine/morvane-early-book --jobs $(JOBS) --verify-all engine/book/early.book

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(PKG_BUILD) $(MONKEY_BUILD) $(BOOK_BUILD)
