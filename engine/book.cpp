#include "engine/book.h"

#include "engine/book_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iostream>

namespace engine {

namespace {

constexpr std::string_view Magic = "MVBOOK1\n";
constexpr std::size_t HeaderSize = 24;

std::uint64_t Checksum(const unsigned char* bytes, std::size_t size) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

Book Damaged(const std::string& path, const std::string& why) {
    std::cerr << "morvane: the opening book " << path << " is " << why << "; searching instead\n";
    return {};
}

int DeepestMoves(const std::vector<std::uint64_t>& entries) {
    int deepest = 0;
    for (const std::uint64_t entry : entries) {
        // A column of h discs adds 2^h - 1 .. 2^(h+1) - 2 to a key.
        const std::uint64_t key = entry >> 8;
        int discs = 0;
        for (int column = 0; column < Width; ++column)
            discs += std::bit_width(((key >> (column * (Height + 1))) & 0x7F) + 1) - 1;
        deepest = std::max(deepest, discs);
    }
    return deepest;
}

}  // namespace

Book::Book(std::vector<std::uint64_t> entries) : entries_(std::move(entries)) {
    if (entries_.empty()) return;
    // At most a third full, so a position not in the book is told after a probe or two.
    const std::size_t size = std::bit_ceil(entries_.size() * 3);
    indexShift_ = 64 - std::countr_zero(size);
    index_.assign(size, 0);
    for (const std::uint64_t entry : entries_) {
        std::size_t slot = Slot(entry >> 8);
        while (index_[slot] != 0) slot = (slot + 1) & (size - 1);
        index_[slot] = entry;
    }
}

std::uint64_t Book::MaxFileSize() { return HeaderSize + 8 * MaxEntries; }

Book Book::Load(const std::string& path) {
    if (path.empty()) return {};
    const std::variant<std::string, BookFileFault> read = ReadBookFile(path, MaxFileSize());
    if (const BookFileFault* fault = std::get_if<BookFileFault>(&read))
        return *fault == BookFileFault::Missing ? Book{} : Damaged(path, Describe(*fault));
    return FromBytes(std::get<std::string>(read), path);
}

Book Book::FromBytes(std::string_view bytes, const std::string& path) {
    const auto number = [&](std::size_t at) { return ReadNumber(&bytes[at]); };
    if (bytes.size() < HeaderSize || !bytes.starts_with(Magic)) return Damaged(path, "not a book");
    const std::uint64_t count = number(8);
    if (count > (bytes.size() - HeaderSize) / 8 || bytes.size() != HeaderSize + count * 8)
        return Damaged(path, "truncated");
    if (Checksum(reinterpret_cast<const unsigned char*>(&bytes[HeaderSize]), count * 8) != number(16))
        return Damaged(path, "corrupted");
    std::vector<std::uint64_t> entries(count);
    for (std::size_t i = 0; i < count; ++i) entries[i] = number(HeaderSize + 8 * i);
    if (!std::is_sorted(entries.begin(), entries.end())) return Damaged(path, "corrupted");
    Book book(std::move(entries));
    book.maxMoves_ = DeepestMoves(book.entries_);
    return book;
}

bool Book::Save(const std::string& path) const {
    return entries_.size() <= MaxEntries && WriteBookFile(path, Bytes());
}

std::string Book::Bytes() const {
    std::string body;
    for (const std::uint64_t entry : entries_) AppendNumber(body, entry);
    std::string out(Magic);
    AppendNumber(out, entries_.size());
    AppendNumber(out, Checksum(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
    out += body;
    return out;
}

std::optional<int> Book::Find(const Position& position) const {
    if (position.Moves() > maxMoves_ || index_.empty()) return std::nullopt;
    const std::uint64_t key = position.SymmetricKey();
    for (std::size_t slot = Slot(key); index_[slot] != 0; slot = (slot + 1) & (index_.size() - 1))
        if (index_[slot] >> 8 == key) return static_cast<int>(index_[slot] & 0xFF) - 64;
    return std::nullopt;
}

}  // namespace engine
