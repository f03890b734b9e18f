#include "engine/books.h"

namespace engine {

Books::Books(std::string openingPath, std::string earlyPath)
    : openingPath_(std::move(openingPath)), earlyPath_(std::move(earlyPath)) {}

const BookPair& Books::Get() {
    std::call_once(read_, [this] { books_ = {Book::Load(openingPath_), EarlyBook::Load(earlyPath_)}; });
    return books_;
}

}  // namespace engine
