#include "engine/move_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Analysis;
using engine::ColumnValue;
using engine::MoveClass;
using Kind = ColumnValue::Kind;

constexpr ColumnValue Full{};
constexpr ColumnValue Draw{Kind::Draw, 0};
constexpr ColumnValue Win(int move) { return {Kind::Win, move}; }
constexpr ColumnValue Loss(int move) { return {Kind::Loss, move}; }

Analysis Analyse(engine::Engine& engine, const std::string& line)
{
    return *engine.Analyse(engine::Position::FromMoves(line));
}

// Each column's class in a position, 1..7 as played; a full column is left out.
struct Position {
    std::string line;
    std::vector<std::pair<int, MoveClass>> classes;
};

TEST(MoveClasses, OfPositionsWhoseValuesAreKnown)
{
    engine::Engine engine(engine::FindBook(""), engine::FindEarlyBook(""));
    const std::vector<Position> positions{
        // The first player to move: x 0 -24 +25 -42 +23 0.
        {"2117652451146125326155",
         {{6, MoveClass::Best}, {4, MoveClass::Inaccuracy}, {2, MoveClass::Mistake}, {7, MoveClass::Mistake},
          {3, MoveClass::Blunder}, {5, MoveClass::Blunder}}},
        // +19 x x x +19 +21 +21: two best columns, two later wins.
        {"444444333333222222",
         {{1, MoveClass::Best}, {5, MoveClass::Best}, {6, MoveClass::Inaccuracy}, {7, MoveClass::Inaccuracy}}},
        // The second player to move, in a forced loss: every move keeps it, -21 x x x -21 -21 -21.
        {"4444443333332222226",
         {{1, MoveClass::Best}, {5, MoveClass::Best}, {6, MoveClass::Best}, {7, MoveClass::Best}}},
        // The first player's forced loss, x x x x -40 -40 -40.
        {"64342642125236167731715341453437152265", {{5, MoveClass::Best}, {6, MoveClass::Best}, {7, MoveClass::Best}}},
    };
    for (const Position& position : positions) {
        const Analysis analysis = Analyse(engine, position.line);
        for (const auto& [column, judged] : position.classes)
            EXPECT_EQ(engine::ClassifyMove(analysis, column - 1), judged) << position.line << " column " << column;
    }
}

TEST(MoveClasses, OfEveryKindOfValue)
{
    struct Case {
        const char* what;
        Analysis before;
        int column;
        MoveClass judged;
    };
    const std::vector<Case> cases{
        {"a draw kept", {Draw, Loss(30), Full, Draw, Loss(12), Full, Full}, 3, MoveClass::Best},
        {"a draw given up for a loss", {Draw, Loss(30), Full, Draw, Loss(12), Full, Full}, 1, MoveClass::Mistake},
        {"a loss sooner than the slowest", {Loss(20), Loss(30), Full, Loss(12), Full, Full, Full}, 3,
         MoveClass::Inaccuracy},
        {"the slowest loss", {Loss(20), Loss(30), Full, Loss(12), Full, Full, Full}, 1, MoveClass::Best},
        {"a win later than the quickest", {Win(15), Win(33), Full, Full, Full, Full, Full}, 1, MoveClass::Inaccuracy},
        {"a win for a draw", {Win(15), Draw, Loss(16), Full, Full, Full, Full}, 1, MoveClass::Mistake},
        {"a win for a loss", {Win(15), Draw, Loss(16), Full, Full, Full, Full}, 2, MoveClass::Blunder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ClassifyMove(c.before, c.column), c.judged) << c.what;
}

// Each disc judged against the position before it, with the best column it had.
TEST(MoveClasses, OfAGame)
{
    engine::Engine engine(engine::FindBook(""), engine::FindEarlyBook(""));
    const std::string line = "4444443333332222226";
    std::vector<int> moves;
    std::vector<Analysis> before;
    for (std::size_t n = 0; n < line.size(); ++n) {
        before.push_back(Analyse(engine, line.substr(0, n)));
        moves.push_back(line[n] - '1');
    }
    const std::vector<engine::JudgedMove> judged = engine::JudgeGame(moves, before);
    ASSERT_EQ(judged.size(), line.size());
    const engine::JudgedMove& last = judged.back();
    EXPECT_EQ(last.column, 5);
    // Of the two quickest wins, 1 and 5, the one nearer the centre.
    EXPECT_EQ(last.bestColumn, 4);
    EXPECT_EQ(last.judged, MoveClass::Inaccuracy);
    EXPECT_EQ(last.played, Win(21));
    EXPECT_EQ(last.best, Win(19));
}

TEST(MoveClasses, HeightForTheFirstPlayer)
{
    EXPECT_EQ(engine::FirstPlayerHeight(Win(7), true), 36);
    EXPECT_EQ(engine::FirstPlayerHeight(Win(8), false), -35);
    EXPECT_EQ(engine::FirstPlayerHeight(Loss(40), true), -3);
    EXPECT_EQ(engine::FirstPlayerHeight(Loss(41), false), 2);
    EXPECT_EQ(engine::FirstPlayerHeight(Draw, false), 0);
    // The sooner the win, the higher.
    EXPECT_GT(engine::FirstPlayerHeight(Win(9), true), engine::FirstPlayerHeight(Win(11), true));
}

}  // namespace
