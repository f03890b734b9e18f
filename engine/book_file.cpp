#include "engine/book_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

namespace engine {

namespace {

// Closes the descriptor it holds.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Reads `size` bytes, and then tells whether the file ends there.
std::optional<std::string> ReadExactly(int fd, std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes.data() + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    char more = 0;
    ssize_t beyond = 0;
    do beyond = ::read(fd, &more, 1);
    while (beyond < 0 && errno == EINTR);
    if (beyond != 0) return std::nullopt;
    return bytes;
}

}  // namespace

std::variant<std::string, BookFileFault> ReadBookFile(const std::string& path, std::uint64_t maxSize) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return BookFileFault::Missing;
    if (error) return BookFileFault::Unreadable;
    // A FIFO or a device would block an open or a read; a directory opens as a stream whose first read throws.
    if (status.type() != std::filesystem::file_type::regular) return BookFileFault::NotAFile;
    // Not blocking, and checked again once open: the path may have changed since.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) return BookFileFault::Unreadable;
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0) return BookFileFault::Unreadable;
    if (!S_ISREG(opened.st_mode)) return BookFileFault::NotAFile;
    const std::uint64_t size = static_cast<std::uint64_t>(opened.st_size);
    if (size > maxSize) return BookFileFault::TooLarge;
    // One read of the whole file; a byte at a time would cost the first answer tens of milliseconds.
    std::optional<std::string> bytes = ReadExactly(file.Get(), static_cast<std::size_t>(size));
    if (!bytes) return BookFileFault::Unreadable;
    return std::move(*bytes);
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
