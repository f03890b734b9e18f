#include "engine/early_book.h"

#include "engine/book_file.h"
#include "engine/score.h"

#include <algorithm>
#include <bit>
#include <iostream>
#include <unordered_set>

namespace engine {

namespace {

constexpr std::string_view Magic = "MVEARLY\n";
constexpr std::size_t HeaderSize = 32;

constexpr auto Binomials = [] {
    std::array<std::array<std::uint64_t, Cells + 1>, Cells + 1> c{};
    for (int n = 0; n <= Cells; ++n) {
        c[n][0] = 1;
        for (int k = 1; k <= n; ++k) c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
    }
    return c;
}();

// Ways of giving the first player its discs among `discs` cells.
constexpr std::uint64_t Patterns(int discs) { return Binomials[discs][(discs + 1) / 2]; }

constexpr int LeastScore(int discs) { return LoseNowScore(discs); }
// Codes 1..Range(discs) stand for scores; 0 for none.
constexpr int Range(int discs) { return WinNowScore(discs) - LeastScore(discs) + 1; }
constexpr int FieldBits(int discs) { return std::bit_width(static_cast<unsigned>(Range(discs))); }

constexpr std::uint64_t WordsOf(std::uint64_t slots, int discs) { return (slots * FieldBits(discs) + 63) / 64; }

using Heights = std::array<int, Width>;

std::uint32_t Code(const Heights& heights) {
    std::uint32_t code = 0;
    for (const int height : heights) code = code * (Height + 1) + static_cast<std::uint32_t>(height);
    return code;
}

Heights Reversed(Heights heights) {
    std::reverse(heights.begin(), heights.end());
    return heights;
}

Heights HeightsOf(Bits occupied) {
    Heights heights{};
    for (int column = 0; column < Width; ++column) heights[column] = CountCells(occupied & ColumnCells(column));
    return heights;
}

Heights HeightsOfCode(std::uint32_t code) {
    Heights heights{};
    for (int column = Width - 1; column >= 0; --column) {
        heights[column] = static_cast<int>(code % (Height + 1));
        code /= Height + 1;
    }
    return heights;
}

// Every arrangement of heights of up to `depth` discs, by its number of discs.
void AddHeights(Heights& heights, int column, int discs, int depth, std::vector<std::vector<std::uint32_t>>& out) {
    if (column == Width) {
        if (Code(heights) <= Code(Reversed(heights))) out[discs].push_back(Code(heights));
        return;
    }
    for (int height = 0; height <= Height && discs + height <= depth; ++height) {
        heights[column] = height;
        AddHeights(heights, column + 1, discs + height, depth, out);
    }
    heights[column] = 0;
}

// Whether the discs can have been played in turn: the top disc of some
// column is the last mover's, and so on down to the empty board. `dead`
// keeps the heights already found to lead nowhere.
bool CanArise(const std::array<std::uint8_t, Cells>& cells, Heights& heights, int discs,
              std::unordered_set<std::uint32_t>& dead) {
    if (discs == 0) return true;
    if (dead.contains(Code(heights))) return false;
    const std::uint8_t lastMover = discs % 2 == 1 ? 1 : 2;
    for (int column = 0; column < Width; ++column) {
        if (heights[column] == 0 || cells[(heights[column] - 1) * Width + column] != lastMover) continue;
        --heights[column];
        const bool arises = CanArise(cells, heights, discs - 1, dead);
        ++heights[column];
        if (arises) return true;
    }
    dead.insert(Code(heights));
    return false;
}

// FNV-1a over 64-bit words: the depth, the solved count, then the body.
std::uint64_t Checksum(std::uint64_t depth, std::uint64_t solved, const std::vector<std::uint64_t>& words) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto add = [&](std::uint64_t word) { hash = (hash ^ word) * 0x100000001b3ull; };
    add(depth);
    add(solved);
    for (const std::uint64_t word : words) add(word);
    return hash;
}

// The size of a complete file of the layout's book.
std::uint64_t FileSize(const EarlyLayout& layout) {
    std::uint64_t words = 0;
    for (int discs = 0; discs <= layout.Depth(); ++discs) words += WordsOf(layout.Slots(discs), discs);
    return HeaderSize + 8 * words;
}

EarlyBook Damaged(const std::string& path, const std::string& why) {
    std::cerr << "morvane: the early book " << path << " is " << why << "; searching instead\n";
    return {};
}

}  // namespace

EarlyLayout::EarlyLayout(int depth) : depth_(depth), heights_(static_cast<std::size_t>(depth) + 1) {
    Heights heights{};
    AddHeights(heights, 0, 0, depth, heights_);
    for (std::vector<std::uint32_t>& layer : heights_) std::sort(layer.begin(), layer.end());
}

std::uint64_t EarlyLayout::Slots(int discs) const { return heights_[discs].size() * Patterns(discs); }

std::uint64_t EarlyLayout::SlotOf(const Position& position) const {
    const int discs = position.Moves();
    const Heights heights = HeightsOf(position.Occupied());
    const std::uint32_t code = Code(heights);
    const std::uint32_t mirrorCode = Code(Reversed(heights));
    const bool mirrored = mirrorCode < code || (mirrorCode == code && position.MirrorKey() < position.Key());
    const Bits first = discs % 2 == 0 ? position.Mine() : position.Mine() ^ position.Occupied();

    std::uint64_t pattern = 0;
    int cells = 0;
    for (int i = 0; i < Width; ++i) {
        const int column = mirrored ? Width - 1 - i : i;
        pattern |= ((first >> (column * (Height + 1))) & ((Bits{1} << heights[column]) - 1)) << cells;
        cells += heights[column];
    }
    std::uint64_t rank = 0;
    for (int k = 1; pattern != 0; ++k, pattern &= pattern - 1) rank += Binomials[std::countr_zero(pattern)][k];

    const std::vector<std::uint32_t>& layer = heights_[discs];
    const auto index = std::lower_bound(layer.begin(), layer.end(), std::min(code, mirrorCode)) - layer.begin();
    return static_cast<std::uint64_t>(index) * Patterns(discs) + rank;
}

std::optional<Position> EarlyLayout::PositionAt(int discs, std::uint64_t slot) const {
    const Heights heights = HeightsOfCode(heights_[discs][slot / Patterns(discs)]);
    std::uint64_t rank = slot % Patterns(discs);
    std::uint64_t pattern = 0;
    for (int k = (discs + 1) / 2; k > 0; --k) {
        int cell = k - 1;
        while (Binomials[cell + 1][k] <= rank) ++cell;
        pattern |= std::uint64_t{1} << cell;
        rank -= Binomials[cell][k];
    }
    std::array<std::uint8_t, Cells> cells{};
    int next = 0;
    for (int column = 0; column < Width; ++column)
        for (int row = 0; row < heights[column]; ++row, ++next)
            cells[row * Width + column] = (pattern >> next & 1) != 0 ? 1 : 2;
    Heights left = heights;
    std::unordered_set<std::uint32_t> dead;
    if (!CanArise(cells, left, discs, dead)) return std::nullopt;
    try {
        const Position position = Position::FromCells(cells);
        if (Code(heights) == Code(Reversed(heights)) && position.MirrorKey() < position.Key()) return std::nullopt;
        return position;
    } catch (const InvalidPosition&) {
        return std::nullopt;
    }
}

EarlyBook::EarlyBook(int depth) : EarlyBook(EarlyLayout(depth)) {}

EarlyBook::EarlyBook(EarlyLayout layout) : layout_(std::move(layout)) {
    std::uint64_t words = 0;
    for (int discs = 0; discs <= layout_->Depth(); ++discs) {
        layerWord_[discs] = words;
        words += WordsOf(layout_->Slots(discs), discs);
        total_ += layout_->Slots(discs);
    }
    words_.assign(words, 0);
}

std::uint64_t EarlyBook::MaxFileSize() { return FileSize(EarlyLayout(EarlyLayout::MaxDepth)); }

EarlyBook EarlyBook::Load(const std::string& path) {
    if (path.empty()) return {};
    const std::variant<std::string, BookFileFault> bytes = ReadBookFile(path, MaxFileSize());
    if (const BookFileFault* fault = std::get_if<BookFileFault>(&bytes)) return Damaged(path, Describe(*fault));
    return FromBytes(std::get<std::string>(bytes), path);
}

EarlyBook EarlyBook::FromBytes(std::string_view bytes, const std::string& name) {
    const auto number = [&](std::size_t at) { return ReadNumber(&bytes[at]); };
    if (bytes.size() < HeaderSize || !bytes.starts_with(Magic)) return Damaged(name, "not a book");
    const std::uint64_t depth = number(8);
    if (depth > EarlyLayout::MaxDepth) return Damaged(name, "not a book");
    // The size is checked before the body's memory is taken.
    EarlyLayout layout(static_cast<int>(depth));
    if (bytes.size() != FileSize(layout)) return Damaged(name, "truncated");
    EarlyBook book(std::move(layout));
    for (std::size_t i = 0; i < book.words_.size(); ++i) book.words_[i] = number(HeaderSize + 8 * i);
    book.solved_ = number(16);
    if (book.solved_ > book.total_ || Checksum(depth, book.solved_, book.words_) != number(24))
        return Damaged(name, "corrupted");
    return book;
}

bool EarlyBook::Save(const std::string& path) const { return WriteBookFile(path, Bytes()); }

std::string EarlyBook::Bytes() const {
    std::string out(Magic);
    AppendNumber(out, static_cast<std::uint64_t>(Depth()));
    AppendNumber(out, solved_);
    AppendNumber(out, Checksum(static_cast<std::uint64_t>(Depth()), solved_, words_));
    for (const std::uint64_t word : words_) AppendNumber(out, word);
    return out;
}

std::uint64_t EarlyBook::Field(int discs, std::uint64_t slot) const {
    const int bits = FieldBits(discs);
    const std::uint64_t bit = slot * bits;
    const std::uint64_t word = layerWord_[discs] + bit / 64;
    const int shift = static_cast<int>(bit % 64);
    std::uint64_t field = words_[word] >> shift;
    if (shift + bits > 64) field |= words_[word + 1] << (64 - shift);
    return field & ((std::uint64_t{1} << bits) - 1);
}

std::optional<int> EarlyBook::Score(int discs, std::uint64_t slot) const {
    const std::uint64_t code = Field(discs, slot);
    // A code beyond the layer's scores comes only from a damaged file.
    if (code == 0 || code > static_cast<std::uint64_t>(Range(discs))) return std::nullopt;
    return static_cast<int>(code) - 1 + LeastScore(discs);
}

void EarlyBook::SetScore(int discs, std::uint64_t slot, int score) {
    const int bits = FieldBits(discs);
    const std::uint64_t code = static_cast<std::uint64_t>(score - LeastScore(discs) + 1);
    const std::uint64_t bit = slot * bits;
    const std::uint64_t word = layerWord_[discs] + bit / 64;
    const int shift = static_cast<int>(bit % 64);
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    words_[word] = (words_[word] & ~(mask << shift)) | code << shift;
    if (shift + bits > 64) {
        const int spill = 64 - shift;
        words_[word + 1] = (words_[word + 1] & ~(mask >> spill)) | code >> spill;
    }
}

std::pair<int, std::uint64_t> EarlyBook::NthSlot(std::uint64_t n) const {
    for (int discs = Depth(); discs > 0; --discs) {
        if (n < layout_->Slots(discs)) return {discs, n};
        n -= layout_->Slots(discs);
    }
    return {0, n};
}

std::optional<int> EarlyBook::Find(const Position& position) const {
    if (!layout_ || position.Moves() > layout_->Depth()) return std::nullopt;
    return Score(position.Moves(), layout_->SlotOf(position));
}

}  // namespace engine
