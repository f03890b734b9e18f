#pragma once

#include "engine/position.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where every position of up to a number of discs lies in the early book.
// A position and its mirror image share one slot. A layer of d discs holds,
// for each arrangement of column heights that reads no greater from the
// left than from the right, one slot for every way of giving the first
// player its discs among the d cells (numbered by the combinatorial number
// system); for heights that read the same both ways, the mirror image with
// the smaller key takes the slot.
class EarlyLayout {
public:
    static constexpr int MaxDepth = 13;

    // `depth` 0..MaxDepth.
    explicit EarlyLayout(int depth);

    int Depth() const { return depth_; }
    std::uint64_t Slots(int discs) const;
    // The slot of a position of at most Depth() discs.
    std::uint64_t SlotOf(const Position& position) const;
    // The position a slot stands for; none where its cells hold a four,
    // cannot arise from play in turn, or where it is the mirror image that
    // does not take the slot.
    std::optional<Position> PositionAt(int discs, std::uint64_t slot) const;

private:
    int depth_;
    // Each layer's heights, coded in base 7 from column 1, in ascending order.
    std::vector<std::vector<std::uint32_t>> heights_;
};

// The exact score of every position of up to a number of discs, made by
// the book tool, so that the search below it never starts.
//
// File: "MVEARLY\n", then three little-endian 8-byte numbers: the depth,
// the number of slots solved so far, and an FNV-1a checksum of these two
// and the body's 64-bit words; then the body. The slots are solved deepest
// layer first, each layer in slot order, so a partial book is its maker's
// progress. The body holds the layers from 0 discs on, each starting on a
// 64-bit word, a field a slot of as many bits as its codes need: 0 where
// no score is known, else the score less the least score of the layer,
// plus one.
class EarlyBook {
public:
    // An empty book answers nothing.
    EarlyBook() = default;
    // Nothing known yet.
    explicit EarlyBook(int depth);

    // The size of a complete book of MaxDepth discs: a larger file is refused unread.
    static std::uint64_t MaxFileSize();
    // A missing or damaged file gives an empty book and one line on
    // standard error.
    static EarlyBook Load(const std::string& path);
    // The same from the file's bytes; `name` names it in the message.
    static EarlyBook FromBytes(std::string_view bytes, const std::string& name);
    // Writes the book in place of the file at once. False on a write error.
    bool Save(const std::string& path) const;
    // The file's bytes, as Save writes them.
    std::string Bytes() const;

    // The exact score of a position, where the book knows it.
    std::optional<int> Find(const Position& position) const;

    bool Empty() const { return !layout_; }
    int Depth() const { return layout_ ? layout_->Depth() : -1; }
    const EarlyLayout& Layout() const { return *layout_; }

    std::optional<int> Score(int discs, std::uint64_t slot) const;
    void SetScore(int discs, std::uint64_t slot, int score);

    // Slots in the order they are solved: the deepest layer first.
    std::uint64_t TotalSlots() const { return total_; }
    std::uint64_t Solved() const { return solved_; }
    void SetSolved(std::uint64_t solved) { solved_ = solved; }
    bool Complete() const { return layout_ && solved_ == total_; }
    // The layer and slot of the n-th slot to solve.
    std::pair<int, std::uint64_t> NthSlot(std::uint64_t n) const;

private:
    explicit EarlyBook(EarlyLayout layout);
    std::uint64_t Field(int discs, std::uint64_t slot) const;

    std::optional<EarlyLayout> layout_;
    std::vector<std::uint64_t> words_;
    // Where each layer starts in `words_`.
    std::array<std::uint64_t, EarlyLayout::MaxDepth + 1> layerWord_{};
    std::uint64_t total_ = 0;
    std::uint64_t solved_ = 0;
};

}  // namespace engine
