#include "engine/table.h"

#include <algorithm>

namespace engine {

// Written through, zeros and all: the system's first touch of a page costs
// microseconds on some hosts, and left to the search it would fall on
// whichever position comes first.
void TranspositionTable::Prepare() {
    if (buckets_) return;
    buckets_ = std::make_unique<Bucket[]>(std::size_t{1} << Log2Buckets);
    nearest_ = std::make_unique<std::uint8_t[]>(std::size_t{1} << Log2Buckets);
}

void TranspositionTable::Store(std::uint64_t key, int moves, int lower, int upper, int move) {
    Prepare();
    lower = std::clamp(lower, -Offset + 1, Offset - 1);
    upper = std::clamp(upper, -Offset + 1, Offset - 1);
    const std::uint64_t mixed = Mix(key);
    Bucket& bucket = buckets_[mixed >> CheckBits];
    const auto check = static_cast<std::uint32_t>(mixed);
    std::uint8_t& nearest = nearest_[mixed >> CheckBits];
    int slot = 1;
    if (bucket.check[0] == check || (bucket.data[0] & SixBits) == 0 || moves <= (nearest & MovesMask) ||
        nearest >> MovesBits != generation_) {
        slot = 0;
        nearest = static_cast<std::uint8_t>(generation_ << MovesBits | moves);
    }
    bucket.check[slot] = check;
    bucket.data[slot] = static_cast<std::uint16_t>((move < 0 ? NoMove : move) << 12 | (lower + Offset) << 6 |
                                                   (upper + Offset));
}

}  // namespace engine
