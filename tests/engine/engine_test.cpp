#include "engine/engine.h"
#include "engine/line.h"
#include "engine/score.h"
#include "engine/solver.h"
#include "engine/random_line.h"
#include "reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::Analysis;
using engine::ColumnValue;
using engine::Position;

std::array<std::string, 7> Fields(const Analysis& analysis) {
    std::array<std::string, 7> fields;
    std::transform(analysis.begin(), analysis.end(), fields.begin(), engine::Field);
    return fields;
}

Analysis Analyse(engine::Engine& engine, const std::string& line) {
    return *engine.Analyse(Position::FromMoves(line));
}

// The value of a position for its mover is the best of its columns.
ColumnValue Best(const Analysis& analysis) { return analysis[engine::BestColumn(analysis)]; }

TEST(EngineValues, AgreeWithAPlainSearchLateInTheGame) {
    std::mt19937 random(28);
    engine::Engine engine;
    for (int i = 0; i < 1500; ++i) {
        const std::string line = engine::RandomLine(random, 28 + i % 14);
        ASSERT_EQ(Fields(Analyse(engine, line)), reference::Values(reference::FromMoves(line))) << line;
    }
}

TEST(EngineValues, AreTheBestOfTheirChildrenAndMirrorImagesAgree) {
    std::mt19937 random(7);
    engine::Engine engine;
    for (int discs = 14; discs < 42; ++discs) {
        for (int i = 0; i < 6; ++i) {
            const std::string line = engine::RandomLine(random, discs);
            const Analysis analysis = Analyse(engine, line);
            std::string mirror = line;
            for (char& digit : mirror) digit = static_cast<char>('8' - (digit - '0'));
            Analysis mirrored = Analyse(engine, mirror);
            std::reverse(mirrored.begin(), mirrored.end());
            EXPECT_EQ(analysis, mirrored) << line;

            for (int column = 0; column < 7; ++column) {
                const ColumnValue value = analysis[column];
                if (value.kind == ColumnValue::Kind::Full) continue;
                const std::string child = line + static_cast<char>('1' + column);
                if (value.kind == ColumnValue::Kind::Win && value.endMove == discs + 1) continue;  // won at once
                if (discs + 1 == 42) {
                    EXPECT_EQ(value.kind, ColumnValue::Kind::Draw) << child;
                    continue;
                }
                // The opponent's best reply, seen from this side, is this column's value.
                const ColumnValue reply = Best(Analyse(engine, child));
                const ColumnValue::Kind flipped = reply.kind == ColumnValue::Kind::Win    ? ColumnValue::Kind::Loss
                                                  : reply.kind == ColumnValue::Kind::Loss ? ColumnValue::Kind::Win
                                                                                          : reply.kind;
                EXPECT_EQ(value, (ColumnValue{flipped, reply.endMove})) << child;
            }
        }
    }
}

// Column by column, as the analysis window asks: the same values, a full
// column none, and a cancel between asking and starting stops it.
TEST(EngineValues, OneColumnAtATimeEqualsTheWholeAnalysis) {
    std::mt19937 random(26);
    engine::Engine engine;
    for (int i = 0; i < 200; ++i) {
        const std::string line = engine::RandomLine(random, 20 + i % 22);
        const Position position = Position::FromMoves(line);
        const Analysis whole = *engine.Analyse(position);
        for (int column : {6, 0, 3, 5, 1, 4, 2})
            ASSERT_EQ(engine.AnalyseColumn(position, column), whole[column]) << line << " column " << column + 1;
    }
    const Position full = Position::FromMoves("444444");
    EXPECT_EQ(engine.AnalyseColumn(full, 3), ColumnValue{});
    const std::uint64_t asked = engine.CancelMark();
    engine.Cancel();
    EXPECT_EQ(engine.AnalyseColumn(full, 2, asked), std::nullopt);
    EXPECT_TRUE(engine.AnalyseColumn(full, 2, engine.CancelMark()));
}

TEST(EngineBestColumn, PrefersTheFastestWinThenTheCentre) {
    using K = ColumnValue::Kind;
    const Analysis fastest{{{K::Win, 31}, {K::Win, 29}, {K::Draw, 0}, {K::Win, 33}, {K::Full, 0}, {K::Loss, 30}, {K::Win, 29}}};
    EXPECT_EQ(engine::BestColumn(fastest), 1);  // 29, and nearer the centre than column 7
    const Analysis slowest{{{K::Loss, 20}, {K::Loss, 24}, {K::Full, 0}, {K::Full, 0}, {K::Full, 0}, {K::Loss, 24}, {K::Loss, 22}}};
    EXPECT_EQ(engine::BestColumn(slowest), 1);
    const Analysis draws{{{K::Draw, 0}, {K::Loss, 40}, {K::Draw, 0}, {K::Full, 0}, {K::Draw, 0}, {K::Full, 0}, {K::Full, 0}}};
    EXPECT_EQ(engine::BestColumn(draws), 2);
}

TEST(EngineScores, GiveTheMoveThatEndsTheGame) {
    // A score and the discs on the board give the move of the winning disc.
    EXPECT_EQ(engine::EndMove(engine::WinNowScore(0), 0), 1);
    EXPECT_EQ(engine::EndMove(engine::WinNowScore(6), 6), 7);
    EXPECT_EQ(engine::EndMove(engine::WinNowScore(41), 41), 42);
    EXPECT_EQ(engine::EndMove(engine::LoseNowScore(40), 40), 42);
    EXPECT_EQ(engine::EndMove(engine::LoseNowScore(7), 7), 9);
    EXPECT_EQ(engine::EndMove(1, 1), 42);   // second player's win on its 21st disc
    EXPECT_EQ(engine::EndMove(-1, 0), 42);  // first player losing to the 21st disc of the second
    EXPECT_EQ(engine::EndMove(1, 0), 41);
}

TEST(EnginePositions, AreRefusedWhenTheyCannotBeAnalysed) {
    for (const std::string line : {"0", "8", "4a", "4444444", "1212121", "12121212", "11223344"}) {
        EXPECT_THROW(Position::FromMoves(line), engine::InvalidPosition) << line;
    }
    std::array<std::uint8_t, engine::Cells> cells{};
    cells[7] = 1;  // a disc above an empty cell
    EXPECT_THROW(Position::FromCells(cells), engine::InvalidPosition);
    cells = {};
    cells[0] = cells[1] = 1;  // two discs of the first player, none of the second
    EXPECT_THROW(Position::FromCells(cells), engine::InvalidPosition);
    cells = {};
    cells[0] = 2;  // the second player cannot begin
    EXPECT_THROW(Position::FromCells(cells), engine::InvalidPosition);
    cells = {};
    for (int column = 0; column < 4; ++column) cells[column] = 1;
    for (int column = 0; column < 3; ++column) cells[7 + column] = 2;
    EXPECT_THROW(Position::FromCells(cells), engine::InvalidPosition);  // a four on the bottom row
    cells[7 + 3] = 3;
    EXPECT_THROW(Position::FromCells(cells), engine::InvalidPosition);  // not a disc
}

TEST(EnginePositions, FromCellsEqualsTheMovesThatLedThere) {
    std::mt19937 random(3);
    for (int i = 0; i < 200; ++i) {
        const std::string line = engine::RandomLine(random, i % 42);
        const reference::Board board = reference::FromMoves(line);
        std::array<std::uint8_t, engine::Cells> cells{};
        for (int column = 0; column < 7; ++column)
            for (int row = 0; row < 6; ++row) cells[row * 7 + column] = static_cast<std::uint8_t>(board.cells[column][row]);
        const Position fromCells = Position::FromCells(cells);
        const Position fromMoves = Position::FromMoves(line);
        EXPECT_EQ(fromCells.Key(), fromMoves.Key()) << line;
        EXPECT_EQ(fromCells.Moves(), fromMoves.Moves()) << line;
    }
}

TEST(EngineLevels, MasterPlaysTheBestColumnAndEveryLevelRepeatsWithItsSeed) {
    std::mt19937 random(11);
    engine::Engine engine;
    for (int i = 0; i < 30; ++i) {
        const Position position = Position::FromMoves(engine::RandomLine(random, 20 + i % 20));
        engine::Random any(i);
        EXPECT_EQ(engine.Choose(position, engine::Level::Master, any), engine::BestColumn(*engine.Analyse(position)));
        for (const engine::Level level : {engine::Level::Easy, engine::Level::Medium, engine::Level::Hard}) {
            engine::Random first(i);
            engine::Random second(i);
            const std::optional<int> column = engine.Choose(position, level, first);
            ASSERT_TRUE(column && position.CanPlay(*column));
            EXPECT_EQ(column, engine.Choose(position, level, second));
        }
    }
}

// The master finds its column without the full analysis; both must agree,
// ties to the centre and lost positions included. Separate engines, so
// neither search leans on the other's table.
TEST(EngineLevels, MasterChoosesWhatTheAnalysisRanksBest) {
    std::mt19937 random(12);
    engine::Engine chooser;
    engine::Engine analyser;
    int lost = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string line = engine::RandomLine(random, 18 + i % 24);
        const Position position = Position::FromMoves(line);
        engine::Random any(i);
        const Analysis analysis = *analyser.Analyse(position);
        EXPECT_EQ(chooser.Choose(position, engine::Level::Master, any), engine::BestColumn(analysis)) << line;
        if (Best(analysis).kind == ColumnValue::Kind::Loss) ++lost;
    }
    EXPECT_GT(lost, 10);
}

TEST(EngineLevels, HaveTheirPolishNames) {
    for (const auto& [name, level] : {std::pair{"łatwy", engine::Level::Easy}, {"średni", engine::Level::Medium},
                                       {"trudny", engine::Level::Hard}, {"mistrz", engine::Level::Master}}) {
        EXPECT_EQ(engine::LevelFromName(name), level);
        EXPECT_EQ(engine::LevelName(level), name);
    }
    EXPECT_EQ(engine::LevelFromName("Mistrz"), std::nullopt);
    EXPECT_EQ(engine::LevelFromName(""), std::nullopt);
}

}  // namespace
