#include "engine/early_book.h"
#include "engine/engine.h"
#include "engine/random_line.h"
#include "engine/score.h"
#include "engine/solver.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

using engine::EarlyBook;
using engine::EarlyLayout;
using engine::Position;

// The book of the source tree, as the programs built from it read it.
const EarlyBook& CommittedBook() {
    static const EarlyBook book = EarlyBook::Load(engine::FindEarlyBook(""));
    return book;
}

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("morvane-" + name + "-" + std::to_string(::getpid()))).string();
}

std::string Mirrored(std::string line) {
    for (char& digit : line) digit = static_cast<char>('8' - (digit - '0'));
    return line;
}

TEST(EarlyLayout, EverySlotsPositionLiesInThatSlotAndItsMirrorImageToo) {
    const EarlyLayout layout(12);
    std::mt19937_64 random(3);
    for (int discs = 0; discs <= 12; ++discs) {
        int positions = 0;
        for (int i = 0; i < 2000; ++i) {
            const std::uint64_t slot = random() % layout.Slots(discs);
            const std::optional<Position> position = layout.PositionAt(discs, slot);
            if (!position) continue;
            ++positions;
            EXPECT_EQ(position->Moves(), discs);
            EXPECT_EQ(layout.SlotOf(*position), slot) << discs << " discs";
        }
        EXPECT_GT(positions, 0) << discs << " discs";
    }
    // Played lines and their mirror images, symmetric ones and heights that read the same both ways among them.
    for (const std::string line : {"4", "1", "44", "17", "1123", "4452", "3355", "123321", "445566", "135724"}) {
        const Position position = Position::FromMoves(line);
        const Position mirror = Position::FromMoves(Mirrored(line));
        EXPECT_EQ(layout.SlotOf(position), layout.SlotOf(mirror)) << line;
        EXPECT_TRUE(layout.PositionAt(position.Moves(), layout.SlotOf(position))) << line;
    }
}

TEST(EarlyLayout, SlotsOfBoardsThatCannotAriseStandForNoPosition) {
    const EarlyLayout layout(4);
    // Column 1 holds the second player's disc under the first's: two discs cannot get there in turn.
    std::array<std::uint8_t, engine::Cells> cells{};
    cells[0] = 2;
    cells[engine::Width] = 1;
    EXPECT_FALSE(layout.PositionAt(2, layout.SlotOf(Position::FromCells(cells))));
    // The 49 positions of two discs are 25, mirror images apart, in 32 slots.
    int positions = 0;
    for (std::uint64_t slot = 0; slot < layout.Slots(2); ++slot) positions += layout.PositionAt(2, slot) ? 1 : 0;
    EXPECT_EQ(layout.Slots(2), 32u);
    EXPECT_EQ(positions, 25);
}

TEST(EarlyBook, CommittedBookIsCompleteWithinItsSizeAndGivesTheFirstMovesValues) {
    const EarlyBook& book = CommittedBook();
    ASSERT_TRUE(book.Complete()) << "run make book";
    EXPECT_EQ(book.Depth(), 12);
    EXPECT_LE(std::filesystem::file_size(engine::FindEarlyBook("")), 16u << 20);
    // The empty board: the centre wins on the first player's last disc.
    EXPECT_EQ(book.Find(Position{}), 1);
    EXPECT_EQ(book.Find(Position::FromMoves("4")), -1);
    EXPECT_EQ(book.Find(Position::FromMoves("1")), book.Find(Position::FromMoves("7")));
}

// Every score of the deepest layer is the solver's; every shallower one is
// the best of its children's.
TEST(EarlyBook, SampledEntriesAgreeWithTheSolverAndWithTheirChildren) {
    const EarlyBook& book = CommittedBook();
    ASSERT_TRUE(book.Complete());
    const EarlyLayout& layout = book.Layout();
    std::mt19937_64 random(11);
    engine::Solver solver;
    for (int checked = 0; checked < 30;) {
        const std::uint64_t slot = random() % layout.Slots(12);
        const std::optional<Position> position = layout.PositionAt(12, slot);
        EXPECT_EQ(book.Score(12, slot).has_value(), position.has_value()) << "slot " << slot;
        if (!position) continue;
        EXPECT_EQ(book.Score(12, slot), solver.Solve(*position)) << "slot " << slot;
        ++checked;
    }
    for (int discs = 0; discs < 12; ++discs) {
        for (int i = 0; i < 300; ++i) {
            const std::uint64_t slot = random() % layout.Slots(discs);
            const std::optional<Position> position = layout.PositionAt(discs, slot);
            ASSERT_EQ(book.Score(discs, slot).has_value(), position.has_value()) << discs << " discs, slot " << slot;
            if (!position) continue;
            int best = position->CanWinNext() ? engine::WinNowScore(discs) : engine::LoseNowScore(discs);
            for (int column = 0; column < engine::Width && !position->CanWinNext(); ++column) {
                if (!position->CanPlay(column)) continue;
                Position next = *position;
                next.Play(column);
                best = std::max(best, -*book.Find(next));
            }
            EXPECT_EQ(book.Score(discs, slot), best) << discs << " discs, slot " << slot;
        }
    }
}

TEST(EarlyBook, SavesAndLoadsWhatItKnowsAndNothingElse) {
    EarlyBook book(4);
    const Position position = Position::FromMoves("4453");
    const EarlyLayout& layout = book.Layout();
    book.SetScore(4, layout.SlotOf(position), -3);
    book.SetScore(0, 0, 17);
    book.SetSolved(5);
    const std::string path = TempPath("early");
    ASSERT_TRUE(book.Save(path));
    const EarlyBook loaded = EarlyBook::Load(path);
    EXPECT_EQ(loaded.Depth(), 4);
    EXPECT_EQ(loaded.Solved(), 5u);
    EXPECT_FALSE(loaded.Complete());
    EXPECT_EQ(loaded.Find(Position::FromMoves("4435")), -3);  // the mirror image
    EXPECT_EQ(loaded.Find(Position{}), 17);
    EXPECT_EQ(loaded.Find(Position::FromMoves("4454")), std::nullopt);
    EXPECT_EQ(loaded.Find(Position::FromMoves("44533")), std::nullopt);  // deeper than the book
    // Each layer's least and greatest scores, at the edges of their fields.
    for (int discs = 0; discs <= 4; ++discs) {
        for (const int score : {engine::LoseNowScore(discs), engine::WinNowScore(discs)}) {
            book.SetScore(discs, layout.Slots(discs) - 1, score);
            EXPECT_EQ(book.Score(discs, layout.Slots(discs) - 1), score);
        }
    }
    std::filesystem::remove(path);
}

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteNumber(std::string& bytes, std::size_t at, std::uint64_t number) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>((number >> (8 * i)) & 0xFF);
}

// The checksum made anew, as a hostile file would.
std::string Resealed(std::string bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t at = 8; at + 8 <= bytes.size(); at += at == 16 ? 16 : 8) {
        std::uint64_t word = 0;
        for (int i = 7; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(bytes[at + i]);
        hash = (hash ^ word) * 0x100000001b3ull;
    }
    WriteNumber(bytes, 24, hash);
    return bytes;
}

TEST(EarlyBook, DamagedOrHostileFilesAreRefusedAndTheEngineStaysExact) {
    // A book of four discs that lies about the empty board; only a sound
    // file of it would bring the lie in.
    EarlyBook liar(4);
    liar.SetScore(0, 0, -20);
    liar.SetSolved(liar.TotalSlots());
    const std::string path = TempPath("hostile");
    ASSERT_TRUE(liar.Save(path));
    const std::string good = ReadAll(path);
    std::string flipped = good;
    flipped[40] ^= 4;
    std::string deep = good;
    WriteNumber(deep, 8, 1000);
    std::string huge = good;
    WriteNumber(huge, 8, ~std::uint64_t{0});
    std::string overSolved = good;
    WriteNumber(overSolved, 16, liar.TotalSlots() + 1);
    overSolved = Resealed(overSolved);
    std::string unsealedSolved = good;
    WriteNumber(unsealedSolved, 16, 3);
    const struct {
        std::string name;
        std::string content;
        std::string why;
    } damages[]{
        {"shortened", good.substr(0, good.size() - 8), "truncated"},
        {"lengthened", good + std::string(8, '\0'), "truncated"},
        {"a byte short", good.substr(0, good.size() - 1), "truncated"},
        {"a flipped bit", flipped, "corrupted"},
        {"too deep", deep, "not a book"},
        {"a depth of 2^64 - 1", huge, "not a book"},
        {"more solved than slots", overSolved, "corrupted"},
        {"another solved count", unsealedSolved, "corrupted"},
        {"empty", "", "not a book"},
        {"another format", "MVBOOK1\n" + good.substr(8), "not a book"},
    };
    const Position position = Position::FromMoves("444444333333");
    const std::optional<engine::Analysis> truth = engine::Engine().Analyse(position);
    for (const auto& damage : damages) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damage.content;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(EarlyBook::Load(path).Empty()) << damage.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(damage.why), std::string::npos) << damage.name << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << damage.name << ": " << said;
    }
    std::filesystem::remove(path);

    // Not a file at all: a directory, a path through a file, a missing file.
    const std::string directory = TempPath("early-directory");
    std::filesystem::create_directory(directory);
    std::ofstream(path) << "x";
    for (const std::string& odd : {directory, path + "/early.book", TempPath("absent")}) {
        testing::internal::CaptureStderr();
        engine::Engine engine({}, odd);
        EXPECT_EQ(engine.Analyse(position), truth) << odd;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << odd << ": " << said;
    }
    std::filesystem::remove(directory);
    std::filesystem::remove(path);
}

TEST(EarlyBook, ScoresBeyondTheirLayersRangeAreNotBelieved) {
    EarlyBook book(3);
    book.SetSolved(book.TotalSlots());
    const std::string path = TempPath("range");
    ASSERT_TRUE(book.Save(path));
    // Every field of the layers of 0 to 3 discs set: six bits, beyond the 44 codes they use.
    std::string bytes = ReadAll(path);
    std::fill(bytes.begin() + 32, bytes.end(), '\xFF');
    std::ofstream(path, std::ios::binary | std::ios::trunc) << Resealed(bytes);
    const EarlyBook loaded = EarlyBook::Load(path);
    ASSERT_FALSE(loaded.Empty());
    EXPECT_EQ(loaded.Find(Position{}), std::nullopt);
    EXPECT_EQ(loaded.Find(Position::FromMoves("442")), std::nullopt);
    testing::internal::CaptureStderr();
    engine::Engine engine({}, path);
    const std::optional<engine::Analysis> analysis = engine.Analyse(Position::FromMoves("444444333333"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(analysis, engine::Engine().Analyse(Position::FromMoves("444444333333")));
    std::filesystem::remove(path);
}

}  // namespace
