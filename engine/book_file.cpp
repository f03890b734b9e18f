#include "engine/book_file.h"

#include <filesystem>
#include <fstream>

namespace engine {

std::variant<std::string, BookFileFault> ReadBookFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return BookFileFault::Missing;
    // A directory opens as a stream whose first read throws.
    if (!std::filesystem::is_regular_file(path, error)) return BookFileFault::NotAFile;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file) return BookFileFault::Unreadable;
    // One read of the whole file; a byte at a time would cost the first answer tens of milliseconds.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(size));
    if (file.gcount() != static_cast<std::streamsize>(size) || file.peek() != std::ifstream::traits_type::eof())
        return BookFileFault::Unreadable;
    return bytes;
}

const char* Describe(BookFileFault fault) {
    switch (fault) {
    case BookFileFault::Missing: return "missing";
    case BookFileFault::NotAFile: return "not a file";
    case BookFileFault::Unreadable: return "unreadable";
    }
    return "unreadable";
}

}  // namespace engine
