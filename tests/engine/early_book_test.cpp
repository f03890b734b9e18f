#include "engine/early_book.h"
#include "engine/book.h"
#include "engine/engine.h"
#include "engine/random_line.h"
#include "engine/score.h"
#include "engine/solver.h"
#include "tests/engine/program_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <random>

namespace {

using engine::EarlyBook;
using engine::EarlyLayout;
using engine::Position;

// The book of the source tree, as the programs built from it read it.
const EarlyBook& CommittedBook() {
    static const EarlyBook book = EarlyBook::Load(engine::FindEarlyBook(ProgramDir()));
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
    EXPECT_LE(std::filesystem::file_size(engine::FindEarlyBook(ProgramDir())), 16u << 20);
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

TEST(EarlyBook, DamagedOrForgedFilesAreRefused) {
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
    for (const auto& damage : damages) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damage.content;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(EarlyBook::Load(path).Empty()) << damage.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(damage.why), std::string::npos) << damage.name << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << damage.name << ": " << said;
    }
    std::filesystem::remove(path);
}

// A program's folder, with the books where an installed program finds them.
struct Installation {
    explicit Installation(const std::string& name) : root(TempPath(name)) {
        std::filesystem::create_directories(books);
        std::filesystem::create_directories(programs);
    }
    ~Installation() { std::filesystem::remove_all(root); }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    const std::filesystem::path root;
    const std::filesystem::path books = root / "share" / "morvane";
    const std::filesystem::path programs = root / "games";
};

// Whether an engine of a program in `programs` still analyses exactly.
// Its books are found and read on another thread: one that waits for a
// writer is let go after a while, and fails the test.
bool AnalysesExactly(const Installation& installed, const std::string& blocking) {
    const Position position = Position::FromMoves("444444333333");
    auto analysed = std::async(std::launch::async, [&] {
        const std::string programs = installed.programs.string();
        return engine::Engine(engine::FindBook(programs), engine::FindEarlyBook(programs)).Analyse(position);
    });
    if (analysed.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "waits on " << blocking;
        ::close(::open(blocking.c_str(), O_WRONLY | O_NONBLOCK));
    }
    return analysed.get() == engine::Engine().Analyse(position);
}

TEST(HostileBooks, AreRefusedAtOnceWithOneLineNamingTheFileAndWhy) {
    const auto sparse = [](std::uintmax_t size) {
        return [size](const std::filesystem::path& path) {
            std::ofstream{path};
            std::filesystem::resize_file(path, size);
        };
    };
    const struct {
        std::string name;
        std::function<void(const std::filesystem::path&)> make;
        // For either book; empty for none.
        std::string openingWhy;
        std::string earlyWhy;
    } hostiles[]{
        {"missing", [](const std::filesystem::path&) {}, "", "missing"},
        {"a directory", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
         "not a file", "not a file"},
        {"a FIFO", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "not a file", "not a file"},
        {"a sparse file of 1 TiB", sparse(std::uintmax_t{1} << 40), "larger than a book can be",
         "larger than a book can be"},
        {"a sparse file of 64 GiB", sparse(std::uintmax_t{64} << 30), "larger than a book can be",
         "larger than a book can be"},
        {"a sparse file of 3 GiB", sparse(std::uintmax_t{3} << 30), "larger than a book can be",
         "larger than a book can be"},
        {"a byte more than the largest opening book", sparse(engine::Book::MaxFileSize() + 1),
         "larger than a book can be", "larger than a book can be"},
        {"a byte more than the largest early book", sparse(EarlyBook::MaxFileSize() + 1), "not a book",
         "larger than a book can be"},
    };
    for (const auto& hostile : hostiles) {
        for (const bool early : {false, true}) {
            const Installation installed("hostile-books");
            const std::filesystem::path path = installed.books / (early ? "early.book" : "opening.book");
            hostile.make(path);
            const std::string other = early ? "opening.book" : "early.book";
            std::filesystem::create_symlink(ProgramDir() + "/../share/morvane/" + other, installed.books / other);
            testing::internal::CaptureStderr();
            EXPECT_TRUE(AnalysesExactly(installed, path.string())) << hostile.name;
            const std::string said = testing::internal::GetCapturedStderr();
            const std::string& why = early ? hostile.earlyWhy : hostile.openingWhy;
            const std::string which = (early ? "the early book: " : "the opening book: ") + hostile.name;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), why.empty() ? 0 : 1) << which << ": " << said;
            if (why.empty()) continue;
            const std::filesystem::path tried = installed.programs / ".." / "share" / "morvane" / path.filename();
            EXPECT_NE(said.find(tried.string() + " is " + why), std::string::npos) << which << ": " << said;
        }
    }
}

TEST(HostileBooks, UnreadableOnesAreToldAndNamed) {
    const Installation installed("unreadable-books");
    // The early book as the build tree links it.
    const std::filesystem::path early = installed.root / "early.book";
    for (const std::filesystem::path& path : {installed.books / "opening.book", early}) {
        std::ofstream(path) << "x";
        std::filesystem::permissions(path, std::filesystem::perms::none);
    }
    std::filesystem::create_symlink(early, installed.books / "early.book");
    // Root reads any file: the check runs as nobody then, in a process of its own.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && ::setuid(65534) != 0) std::exit(2);
            std::exit(AnalysesExactly(installed, "") ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "^morvane: the opening book [^\n]*/opening.book is unreadable; searching instead\n"
        "morvane: the early book [^\n]*/early.book is unreadable; searching instead\n$");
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
