#include "engine/book.h"
#include "engine/books.h"
#include "engine/engine.h"
#include "engine/line.h"
#include "engine/solver.h"
#include "tests/engine/program_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

using engine::Book;
using engine::Position;

// The book of the source tree, as the programs built from it read it.
const Book& CommittedBook() {
    static const Book book = Book::Load(engine::FindBook(ProgramDir()));
    return book;
}

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("morvane-" + name + "-" + std::to_string(::getpid()))).string();
}

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Keys of a book are symmetric keys; this rebuilds a position from one
// by playing it out column by column.
Position FromKey(std::uint64_t key) {
    std::array<std::uint8_t, engine::Cells> board{};
    int discs = 0;
    std::array<int, 7> heights{};
    for (int column = 0; column < 7; ++column) {
        const std::uint64_t bits = (key >> (column * 7)) & 0x7F;
        heights[column] = std::bit_width(bits + 1) - 1;
        discs += heights[column];
    }
    // mine = key - occupied; the mover owns "mine".
    std::uint64_t occupied = 0;
    for (int column = 0; column < 7; ++column) occupied |= ((std::uint64_t{1} << heights[column]) - 1) << (column * 7);
    const std::uint64_t mine = key - occupied;
    const std::uint8_t moverValue = discs % 2 == 0 ? 1 : 2;
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < heights[column]; ++row) {
            const bool mover = (mine >> (column * 7 + row)) & 1;
            board[row * 7 + column] = mover ? moverValue : static_cast<std::uint8_t>(3 - moverValue);
        }
    return Position::FromCells(board);
}

TEST(OpeningBook, IsWithinItsSizeAndHoldsTheValuesOfTheFirstMoves) {
    const Book& book = CommittedBook();
    EXPECT_LE(std::filesystem::file_size(engine::FindBook(ProgramDir())), 4u << 20);
    // Without these entries the empty board would take a search of hours.
    for (int column = 0; column < engine::Width; ++column) {
        Position child;
        child.Play(column);
        ASSERT_TRUE(book.Find(child)) << "the book lacks the position after a first disc in column " << column + 1;
    }
    engine::Engine engine(engine::FindBook(ProgramDir()));
    const std::optional<engine::Analysis> empty = engine.Analyse(Position{});
    std::string fields;
    for (const auto& value : *empty) fields += engine::Field(value) + " ";
    EXPECT_EQ(fields, "-40 -42 0 +41 0 -42 -40 ");
}

TEST(OpeningBook, SampledEntriesAgreeWithTheSolver) {
    // Entries of this many discs or more take the solver well under a
    // second each, even in the sanitizer builds.
    constexpr int Checkable = 12;
    std::vector<std::uint64_t> checkable;
    for (const std::uint64_t entry : CommittedBook().Entries())
        if (FromKey(entry >> 8).Moves() >= Checkable) checkable.push_back(entry);
    if (checkable.empty()) GTEST_SKIP() << "the book holds no entry of " << Checkable << " discs or more yet";
    std::mt19937 random(5);
    std::shuffle(checkable.begin(), checkable.end(), random);
    checkable.resize(std::min<std::size_t>(checkable.size(), 8));
    engine::Solver solver;
    for (const std::uint64_t entry : checkable) {
        const Position position = FromKey(entry >> 8);
        EXPECT_EQ(position.SymmetricKey(), entry >> 8);
        EXPECT_EQ(solver.Solve(position), static_cast<int>(entry & 0xFF) - 64);
    }
}

TEST(OpeningBook, SavesAndLoadsItsEntries) {
    const std::string path = TempPath("book");
    const Position position = Position::FromMoves("4453");
    const Book book({Book::Entry(Position::FromMoves("44").SymmetricKey(), 2), Book::Entry(position.SymmetricKey(), -3)});
    ASSERT_TRUE(book.Save(path));
    const Book loaded = Book::Load(path);
    EXPECT_EQ(loaded.Entries(), book.Entries());
    EXPECT_EQ(loaded.MaxMoves(), 4);
    EXPECT_EQ(loaded.Find(Position::FromMoves("4435")), -3);  // the mirror image
    EXPECT_EQ(loaded.Find(Position::FromMoves("4454")), std::nullopt);
    std::filesystem::remove(path);
}

TEST(OpeningBook, DamagedIsRefusedAndTheEngineSearchesInstead) {
    const std::string path = TempPath("damaged");
    const std::string line = "444444333333222222";
    const Position child = Position::FromMoves(line + "6");
    engine::Engine plain;
    const engine::ColumnValue truth = (*plain.Analyse(Position::FromMoves(line)))[5];
    // A value no search would give; a damaged book must not bring it in.
    ASSERT_TRUE(Book({Book::Entry(child.SymmetricKey(), 15)}).Save(path));
    const std::string good = ReadAll(path);
    const auto write = [&](const std::string& content) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    };
    std::string flipped = good;
    flipped[24] ^= 1;  // the entry's score: only the checksum tells
    const std::vector<std::pair<std::string, std::string>> damages{
        {"truncated", good.substr(0, good.size() - 3)},
        {"truncated", good + "x"},
        {"corrupted", flipped},
        {"not a book", "hello"},
    };
    for (const auto& [why, content] : damages) {
        write(content);
        testing::internal::CaptureStderr();
        engine::Engine engine(path);
        const engine::ColumnValue value = (*engine.Analyse(Position::FromMoves(line)))[5];
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(value, truth) << why;
        EXPECT_NE(said.find(why), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    // The sound book is used: that is how the damaged ones would have lied.
    write(good);
    EXPECT_NE((*engine::Engine(path).Analyse(Position::FromMoves(line)))[5], truth);

    std::filesystem::remove(path);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Book::Load(path).Size(), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // a missing book is no news
}

TEST(SharedBooks, AreReadOnceAtFirstUseAndSeenByEveryEngineHandedThem) {
    const std::string path = TempPath("shared");
    const std::string line = "444444333333222222";
    const Position child = Position::FromMoves(line + "6");
    const engine::ColumnValue truth = (*engine::Engine().Analyse(Position::FromMoves(line)))[5];
    const auto books = std::make_shared<engine::Books>(path, "");
    engine::Engine first(books);
    engine::Engine second(books);
    // Written after the engines were made: nothing is read before it is needed.
    ASSERT_TRUE(Book({Book::Entry(child.SymmetricKey(), 15)}).Save(path));
    const engine::ColumnValue lie = (*first.Analyse(Position::FromMoves(line)))[5];
    EXPECT_NE(lie, truth);
    // Gone once read: an engine that read it again would search instead.
    std::filesystem::remove(path);
    EXPECT_EQ((*second.Analyse(Position::FromMoves(line)))[5], lie);
    EXPECT_EQ((*engine::Engine(books).Analyse(Position::FromMoves(line)))[5], lie);
}

TEST(OpeningBook, ADirectoryInItsPlaceIsRefused) {
    const std::string path = TempPath("book-directory");
    std::filesystem::create_directory(path);
    testing::internal::CaptureStderr();
    engine::Engine engine(path);
    const std::optional<engine::Analysis> analysis = engine.Analyse(Position::FromMoves("444444333333222222"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(analysis, engine::Engine().Analyse(Position::FromMoves("444444333333222222")));
    EXPECT_NE(said.find("not a file"), std::string::npos) << said;
    std::filesystem::remove(path);
}

}  // namespace
