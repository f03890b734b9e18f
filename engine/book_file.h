#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// Why a book file could not be read.
enum class BookFileFault { Missing, NotAFile, Unreadable, TooLarge };

// The bytes of a book file, read at once. Anything but a regular file is
// refused without waiting on it, and a file of more than `maxSize` bytes
// before any of it is read.
std::variant<std::string, BookFileFault> ReadBookFile(const std::string& path, std::uint64_t maxSize);

// "missing", "not a file", "unreadable", "larger than a book can be".
const char* Describe(BookFileFault fault);

// Writes a book file in place of the old one at once: beside it, then
// renamed, so that a reader never sees half a book. False on a write error.
bool WriteBookFile(const std::string& path, const std::string& bytes);

// Book files keep their numbers in 8 little-endian bytes.
std::uint64_t ReadNumber(const char* bytes);
void AppendNumber(std::string& out, std::uint64_t number);

}  // namespace engine
