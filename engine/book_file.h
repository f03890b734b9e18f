#pragma once

#include <string>
#include <variant>

namespace engine {

// Why a book file could not be read.
enum class BookFileFault { Missing, NotAFile, Unreadable };

// The bytes of a book file, read at once.
std::variant<std::string, BookFileFault> ReadBookFile(const std::string& path);

// "missing", "not a file", "unreadable".
const char* Describe(BookFileFault fault);

}  // namespace engine
