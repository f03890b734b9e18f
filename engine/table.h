#pragma once

#include "engine/score.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace engine {

// What the search learnt of a position: bounds on its score and the move
// that proved them. Full keys are kept, so an entry never answers for
// another position.
class TranspositionTable {
public:
    struct Entry {
        int lower = MinScore - 5;
        int upper = MaxScore + 5;
        int move = -1;
    };

    // Nothing is allocated until the first store.
    Entry Find(std::uint64_t key) const {
        if (!slots_) return {};
        const std::size_t bucket = Bucket(key);
        const std::uint64_t slot = slots_[bucket] >> 15 == key ? slots_[bucket] : slots_[bucket + 1];
        // A stored upper bound is never 0 once offset, so an empty slot is 0
        // even for the empty board, whose key is 0.
        if (slot >> 15 != key || (slot & SixBits) == 0) return {};
        const int move = static_cast<int>((slot >> 12) & 7);
        return {static_cast<int>((slot >> 6) & SixBits) - Offset, static_cast<int>(slot & SixBits) - Offset,
                move == NoMove ? -1 : move};
    }
    void Store(std::uint64_t key, int moves, int lower, int upper, int move);

private:
    // key (49 bits) << 15 | move or 7 (3 bits) << 12 | lower + 32 (6 bits) << 6 | upper + 32 (6 bits)
    // Two slots a bucket: the first keeps the position nearest the root,
    // the second the latest.
    std::size_t Bucket(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - Log2Size)) & ~std::size_t{1};
    }

    // 2 MiB: small enough to stay in the processor's cache. A larger table
    // saves some nodes but makes every lookup a miss; this one searches
    // several times faster.
    static constexpr int Log2Size = 18;

    static constexpr int Offset = 32;
    static constexpr std::uint64_t SixBits = 63;
    static constexpr int NoMove = 7;

    // Zeroed by the system page by page as they are first touched, so a
    // new table costs nothing up front.
    struct Free {
        void operator()(void* memory) const { std::free(memory); }
    };
    template <typename T>
    static std::unique_ptr<T[], Free> Zeroed(std::size_t count) {
        T* memory = static_cast<T*>(std::calloc(count, sizeof(T)));
        if (!memory) throw std::bad_alloc();
        return std::unique_ptr<T[], Free>(memory);
    }

    std::unique_ptr<std::uint64_t[], Free> slots_;
    std::unique_ptr<std::uint8_t[], Free> depths_;
};

}  // namespace engine
