#pragma once

#include "engine/book.h"
#include "engine/early_book.h"

#include <mutex>
#include <string>

namespace engine {

struct BookPair {
    Book opening;
    EarlyBook early;
};

// The opening and the early book, read once, at first use, and then shared
// unchanged by every engine handed them.
class Books {
public:
    // Empty paths, missing or damaged books give books that answer nothing.
    Books(std::string openingPath, std::string earlyPath);

    // Reads the books on the first call; a call from another thread meanwhile
    // waits for it. Later calls take no lock.
    const BookPair& Get();

private:
    std::string openingPath_;
    std::string earlyPath_;
    std::once_flag read_;
    BookPair books_;
};

}  // namespace engine
