#include "engine/book_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine {

std::variant<std::string, BookFileFault> ReadBookFile(const std::string& path, std::uint64_t maxSize) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return BookFileFault::Missing;
    if (error) return BookFileFault::Unreadable;
    // A FIFO or a device would block an open or a read; a directory opens as a stream whose first read throws.
    if (status.type() != std::filesystem::file_type::regular) return BookFileFault::NotAFile;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return BookFileFault::Unreadable;
    if (size > maxSize) return BookFileFault::TooLarge;
    std::ifstream file(path, std::ios::binary);
    if (!file) return BookFileFault::Unreadable;
    // One read of the whole file, and then the file must end there: it may have changed since it was measured.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size)) || file.peek() != std::ifstream::traits_type::eof())
        return BookFileFault::Unreadable;
    return bytes;
}

const char* Describe(BookFileFault fault) {
    switch (fault) {
    case BookFileFault::Missing: return "missing";
    case BookFileFault::NotAFile: return "not a file";
    case BookFileFault::Unreadable: return "unreadable";
    case BookFileFault::TooLarge: return "larger than a book can be";
    }
    return "unreadable";
}

bool WriteBookFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

std::uint64_t ReadNumber(const char* bytes) {
    std::uint64_t number = 0;
    for (int i = 7; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(bytes[i]);
    return number;
}

void AppendNumber(std::string& out, std::uint64_t number) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((number >> (8 * i)) & 0xFF));
}

}  // namespace engine
