// Coverage-guided fuzz target for the engine. The first byte chooses how the
// rest is read:
//   'c'   42 cells, each byte % 4 (so impossible boards come often)
//   'l'   a line for the analysis tool, as typed
//   'L'   a level byte, then a line for the tool with that level
//   'b'   the bytes of an early book file
//   other the rest as columns played, each byte % 7
// A crash, a hang, an analysis whose values are not the best of their
// children's, or a book's score out of its range is a finding. The early
// book answers the first discs; positions between it and the last 24
// discs are only read, not analysed: their search takes too long for a
// fuzzer.

#include "engine/early_book.h"
#include "engine/engine.h"
#include "engine/line.h"
#include "engine/score.h"
#include "tests/engine/program_dir.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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

void FromColumns(const std::uint8_t* data, std::size_t size) {
    engine::Position position;
    for (std::size_t i = 0; i < size && position.Moves() < engine::Cells; ++i) {
        const int column = data[i] % engine::Width;
        if (!position.CanPlay(column)) continue;
        if (position.IsWinningMove(column)) break;
        position.Play(column);
    }
    if (Analysed(position)) CheckAgainstChildren(position);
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    switch (data[0]) {
    case 'c': FromCells(data + 1, size - 1); break;
    case 'l': FromLine(data + 1, size - 1, std::nullopt); break;
    case 'b': FromBook(data + 1, size - 1); break;
    case 'L':
        if (size >= 2)
            FromLine(data + 2, size - 2,
                     std::array{engine::Level::Easy, engine::Level::Medium, engine::Level::Hard}[data[1] % 3]);
        break;
    default: FromColumns(data + 1, size - 1); break;
    }
    return 0;
}
