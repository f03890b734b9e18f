// Coverage-guided fuzz target for the engine. The first byte chooses how the
// rest is read:
//   'c'   42 cells, each byte % 4 (so impossible boards come often)
//   'l'   a line for the analysis tool, as typed
//   'L'   a level byte, then a line for the tool with that level
//   'b'   the bytes of an early book file
//   'o'   the bytes of an opening book file
//   's'   columns played, as for other bytes, then a search cancelled
//         before it starts, and one after it
//   other the rest as columns played, each byte % 7
// A crash, a hang, an analysis whose values are not the best of their
// children's or outside the bounds known without search, a book's score
// out of its range, a book that does not write back the bytes it was read
// from, or a cancelled search that answers is a finding. The early
// book answers the first discs; positions between it and the last 24
// discs are only read, not analysed: their search takes too long for a
// fuzzer.

#include "engine/book.h"
#include "engine/early_book.h"
#include "engine/engine.h"
#include "engine/follow_up.h"
#include "engine/line.h"
#include "engine/score.h"
#include "tests/engine/program_dir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int FewestAnalysed = 18;
// Its children's children are in the early book.
constexpr int MostAnalysedEarly = 10;

bool Analysed(const engine::Position& position) {
    return position.Moves() >= FewestAnalysed || position.Moves() <= MostAnalysedEarly;
}

engine::Engine& SharedEngine() {
    static engine::Engine engine({}, engine::FindEarlyBook(ProgramDir()));
    return engine;
}

void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "engine invariant broken: %s\n", what);
        std::abort();
    }
}

engine::ColumnValue Flip(const engine::ColumnValue& value) {
    using K = engine::ColumnValue::Kind;
    const K kind = value.kind == K::Win ? K::Loss : value.kind == K::Loss ? K::Win : value.kind;
    return {kind, value.endMove};
}

// The exact score of a position that the mover cannot win at once, from
// the value of the column that led there.
int ScoreAfter(const engine::ColumnValue& value, int moves) {
    if (value.kind == engine::ColumnValue::Kind::Draw) return 0;
    const bool moverWins = value.kind == engine::ColumnValue::Kind::Loss;
    for (int score = 1; score <= engine::WinNowScore(moves); ++score)
        if (engine::EndMove(moverWins ? score : -score, moves) == value.endMove) return moverWins ? score : -score;
    Require(false, "an end move that no score gives");
    return 0;
}

// Where the search would ask for them: no win at once, two safe moves or more.
void CheckStaticBounds(const engine::Position& position, int score) {
    if (position.CanWinNext() || position.Moves() >= engine::Cells - 2) return;
    const engine::Bits safe = position.SafeMoves();
    if ((safe & (safe - 1)) == 0) return;
    const int moves = position.Moves();
    for (const auto& [alpha, beta] : {std::pair{engine::LowerBound(moves), engine::UpperBound(moves)},
                                     std::pair{score - 1, score + 1}, std::pair{-1, 1}, std::pair{score, score + 1}}) {
        const engine::Bounds bounds = engine::StaticBounds(position, alpha, beta);
        Require(bounds.lower <= score && score <= bounds.upper, "the score within the bounds known without search");
    }
}

void CheckAgainstChildren(const engine::Position& position) {
    engine::Engine& engine = SharedEngine();
    const engine::Analysis analysis = *engine.Analyse(position);
    for (int column = 0; column < engine::Width; ++column) {
        const engine::ColumnValue value = analysis[column];
        Require((value.kind == engine::ColumnValue::Kind::Full) == !position.CanPlay(column), "full columns");
        if (!position.CanPlay(column)) continue;
        if (position.IsWinningMove(column)) {
            Require(value == engine::ColumnValue{engine::ColumnValue::Kind::Win, position.Moves() + 1}, "win at once");
            continue;
        }
        engine::Position child = position;
        child.Play(column);
        if (child.Moves() == engine::Cells) {
            Require(value.kind == engine::ColumnValue::Kind::Draw, "last disc draws");
            continue;
        }
        const engine::Analysis replies = *engine.Analyse(child);
        Require(value == Flip(replies[engine::BestColumn(replies)]), "value is the best reply's");
        CheckStaticBounds(child, ScoreAfter(value, child.Moves()));
    }
}

void FromCells(const std::uint8_t* data, std::size_t size) {
    if (size < engine::Cells) return;
    std::array<std::uint8_t, engine::Cells> cells{};
    for (int i = 0; i < engine::Cells; ++i) cells[i] = data[i] % 4;
    try {
        const engine::Position position = engine::Position::FromCells(cells);
        if (Analysed(position)) CheckAgainstChildren(position);
    } catch (const engine::InvalidPosition&) {
    }
}

void FromLine(const std::uint8_t* data, std::size_t size, std::optional<engine::Level> level) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    // Short positions are read but not searched; the levels below the
    // master are quick anywhere.
    if (!level && line.size() < FewestAnalysed && line.size() > MostAnalysedEarly) {
        try {
            engine::Position::FromMoves(line);
        } catch (const engine::InvalidPosition&) {
        }
        return;
    }
    engine::Random random(size);
    const engine::LineResult result = engine::AnswerLine(SharedEngine(), line, level, random);
    Require(result.output.empty() != result.error.empty(), "an answer or an error");
}

engine::Position Played(const std::uint8_t* data, std::size_t size) {
    engine::Position position;
    for (std::size_t i = 0; i < size && position.Moves() < engine::Cells; ++i) {
        const int column = data[i] % engine::Width;
        if (!position.CanPlay(column)) continue;
        if (position.IsWinningMove(column)) break;
        position.Play(column);
    }
    return position;
}

void FromColumns(const std::uint8_t* data, std::size_t size) {
    const engine::Position position = Played(data, size);
    if (Analysed(position)) CheckAgainstChildren(position);
}

// A mark taken before a Cancel() stops the search it is given; the engine
// then answers the next search as before.
void Cancelled(const std::uint8_t* data, std::size_t size) {
    const engine::Position position = Played(data, size);
    if (!Analysed(position)) return;
    engine::Engine& engine = SharedEngine();
    const std::uint64_t mark = engine.CancelMark();
    engine.Cancel();
    Require(!engine.Analyse(position, mark), "a search asked for before a Cancel() answers");
    Require(!engine.AnalyseColumn(position, 3, mark), "a column asked for before a Cancel() answers");
    const std::optional<engine::Analysis> analysis = engine.Analyse(position, engine.CancelMark());
    Require(analysis && (*analysis)[3] == *engine.AnalyseColumn(position, 3), "the engine answers after a Cancel()");
}

// Every position it holds is found, within its score's range, and the book
// writes back the bytes it was read from.
void FromOpeningBook(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const engine::Book book = engine::Book::FromBytes(bytes, "under test");
    if (book.Size() == 0) return;
    Require(book.Bytes() == bytes, "an opening book written back as read");
    const std::string line = "4444443333332";
    for (std::size_t discs = 0; discs <= line.size(); ++discs) {
        const engine::Position position = engine::Position::FromMoves(line.substr(0, discs));
        if (const std::optional<int> score = book.Find(position))
            Require(std::binary_search(book.Entries().begin(), book.Entries().end(),
                                       engine::Book::Entry(position.SymmetricKey(), *score)),
                    "a found score is an entry's");
    }
}

void FromBook(const std::uint8_t* data, std::size_t size) {
    const engine::EarlyBook book =
        engine::EarlyBook::FromBytes({reinterpret_cast<const char*>(data), size}, "under test");
    const std::string line = "4444443333332";
    for (std::size_t discs = 0; discs <= line.size(); ++discs) {
        const engine::Position position = engine::Position::FromMoves(line.substr(0, discs));
        if (const std::optional<int> score = book.Find(position))
            Require(*score >= engine::LoseNowScore(position.Moves()) && *score <= engine::WinNowScore(position.Moves()),
                    "a book's score within its range");
    }
    if (!book.Empty()) Require(book.Bytes() == std::string_view(reinterpret_cast<const char*>(data), size),
                               "an early book written back as read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    switch (data[0]) {
    case 'c': FromCells(data + 1, size - 1); break;
    case 'l': FromLine(data + 1, size - 1, std::nullopt); break;
    case 'b': FromBook(data + 1, size - 1); break;
    case 'o': FromOpeningBook(data + 1, size - 1); break;
    case 's': Cancelled(data + 1, size - 1); break;
    case 'L':
        if (size >= 2)
            FromLine(data + 2, size - 2,
                     std::array{engine::Level::Easy, engine::Level::Medium, engine::Level::Hard}[data[1] % 3]);
        break;
    default: FromColumns(data + 1, size - 1); break;
    }
    return 0;
}
