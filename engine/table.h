#pragma once

#include "engine/score.h"

#include <cstdint>
#include <memory>

namespace engine {

// What the search learnt of a position: bounds on its score and the move
// that proved them. Keys are told apart exactly, so an entry never answers
// for another position.
class TranspositionTable {
public:
    struct Entry {
        int lower = MinScore - 5;
        int upper = MaxScore + 5;
        int move = -1;
    };

    // Nothing is allocated until the first store or Prepare().
    Entry Find(std::uint64_t key) const {
        if (!buckets_) return {};
        const std::uint64_t mixed = Mix(key);
        const Bucket& bucket = buckets_[mixed >> CheckBits];
        const auto check = static_cast<std::uint32_t>(mixed);
        // A stored upper bound is never 0 once offset, so an empty slot is 0.
        const std::uint16_t data = bucket.check[0] == check   ? bucket.data[0]
                                   : bucket.check[1] == check ? bucket.data[1]
                                                              : 0;
        if ((data & SixBits) == 0) return {};
        const int move = (data >> 12) & 7;
        return {((data >> 6) & SixBits) - Offset, (data & SixBits) - Offset, move == NoMove ? -1 : move};
    }
    void Store(std::uint64_t key, int moves, int lower, int upper, int move);
    // Makes the table now, unless made already.
    void Prepare();
    // Entries stored before stay valid but give way to new ones.
    void NextGeneration() { generation_ = static_cast<std::uint8_t>((generation_ + 1) & 3); }

private:
    // A key has 49 bits. Mixed by an odd multiplier modulo 2^49, which maps
    // keys one to one, the top 17 bits pick a bucket and the low 32 bits,
    // kept in it, tell its keys apart: an entry never answers for another
    // position.
    static constexpr int KeyBits = 49;
    static constexpr int CheckBits = 32;
    static constexpr int Log2Buckets = KeyBits - CheckBits;
    static std::uint64_t Mix(std::uint64_t key) {
        return (key * 0x9E3779B97F4A7C15ull) & ((std::uint64_t{1} << KeyBits) - 1);
    }

    // Two slots: the first keeps the position nearest the root of the
    // current generation, the second the latest. Each slot's data: move or
    // 7 (3 bits) << 12 | lower + 32 (6 bits) << 6 | upper + 32 (6 bits).
    // 1.5 MiB in all: small enough to stay in the processor's cache. A
    // larger table saves some nodes but makes every lookup a miss; this one
    // searches several times faster.
    struct Bucket {
        std::uint32_t check[2];
        std::uint16_t data[2];
    };

    static constexpr int Offset = 32;
    static constexpr int SixBits = 63;
    static constexpr int NoMove = 7;

    std::unique_ptr<Bucket[]> buckets_;
    // The number of discs of each bucket's first slot (6 bits) and, above
    // them, the last two bits of the generation that stored it: one byte,
    // so that the whole table stays in the cache. An entry four
    // generations old passes for a new one, which only keeps it longer.
    static constexpr int MovesBits = 6;
    static constexpr int MovesMask = (1 << MovesBits) - 1;
    std::unique_ptr<std::uint8_t[]> nearest_;
    std::uint8_t generation_ = 0;
};

}  // namespace engine
