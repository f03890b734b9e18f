#include "engine/book_file.h"

#include <cstdio>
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
