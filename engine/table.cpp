#include "engine/table.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int Offset = 32;
constexpr std::uint64_t SixBits = 63;
constexpr int NoMove = 7;
}  // namespace

TranspositionTable::Entry TranspositionTable::Find(std::uint64_t key) const {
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

void TranspositionTable::Store(std::uint64_t key, int moves, int lower, int upper, int move) {
    if (!slots_) {
        slots_ = Zeroed<std::uint64_t>(std::size_t{1} << log2Size_);
        depths_ = Zeroed<std::uint8_t>(std::size_t{1} << log2Size_ >> 1);
    }
    lower = std::clamp(lower, -Offset + 1, Offset - 1);
    upper = std::clamp(upper, -Offset + 1, Offset - 1);
    const std::size_t bucket = Bucket(key);
    std::uint8_t& nearest = depths_[bucket >> 1];
    std::size_t slot = bucket + 1;
    if (slots_[bucket] >> 15 == key || (slots_[bucket] & SixBits) == 0 || moves <= nearest) {
        slot = bucket;
        nearest = static_cast<std::uint8_t>(moves);
    }
    slots_[slot] = key << 15 | static_cast<std::uint64_t>(move < 0 ? NoMove : move) << 12 |
                        static_cast<std::uint64_t>(lower + Offset) << 6 | static_cast<std::uint64_t>(upper + Offset);
}

}  // namespace engine
