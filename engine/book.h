#pragma once

#include "engine/position.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Exact scores of early positions, computed ahead by the book tool.
//
// File: "MVBOOK1\n", the number of entries (8 bytes), an FNV-1a checksum of
// the entries (8 bytes), then the entries in ascending order, 8 bytes
// each: a position's symmetric key << 8 | (score + 64). Numbers are little
// endian.
class Book {
public:
    // An empty book answers nothing.
    Book() = default;
    explicit Book(std::vector<std::uint64_t> entries);

    // More than the master meets in any book it could follow; a longer file is refused unread.
    static constexpr std::uint64_t MaxEntries = std::uint64_t{8} << 20;
    static std::uint64_t MaxFileSize();

    // A missing file gives an empty book quietly; a damaged one gives an
    // empty book and one line on standard error.
    static Book Load(const std::string& path);
    // The same from the file's bytes; `name` names it in the message.
    static Book FromBytes(std::string_view bytes, const std::string& name);
    // The file's bytes, as Save writes them.
    std::string Bytes() const;
    // Writes the entries, which must be sorted, in place of the file at once.
    // Returns false on a write error or for more than MaxEntries.
    bool Save(const std::string& path) const;

    static std::uint64_t Entry(std::uint64_t symmetricKey, int score) {
        return symmetricKey << 8 | static_cast<std::uint64_t>(score + 64);
    }

    std::optional<int> Find(const Position& position) const;
    std::size_t Size() const { return entries_.size(); }
    const std::vector<std::uint64_t>& Entries() const { return entries_; }
    // Deepest position it holds; deeper ones are not looked up.
    int MaxMoves() const { return maxMoves_; }

private:
    std::size_t Slot(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> indexShift_);
    }

    std::vector<std::uint64_t> entries_;
    // The entries again, hashed with open addressing (0 an empty slot): the
    // search asks for many positions the book does not hold, and one probe
    // into this answers where a binary search would miss the cache a dozen
    // times.
    std::vector<std::uint64_t> index_;
    int indexShift_ = 64;
    int maxMoves_ = Cells;
};

}  // namespace engine
