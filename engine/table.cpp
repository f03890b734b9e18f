#include "engine/table.h"

#include <algorithm>

namespace engine {

void TranspositionTable::Store(std::uint64_t key, int moves, int lower, int upper, int move) {
    if (!slots_) {
        slots_ = Zeroed<std::uint64_t>(std::size_t{1} << Log2Size);
        depths_ = Zeroed<std::uint8_t>(std::size_t{1} << Log2Size >> 1);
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
