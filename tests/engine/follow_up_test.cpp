#include "engine/follow_up.h"
#include "engine/random_line.h"
#include "engine/solver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Position;

// Every bound asked for: the window (0, 0) lets every rule cut.
engine::Bounds AllBounds(const Position& position) { return engine::StaticBounds(position, 0, 0); }

TEST(FollowUpBounds, HoldForTheExactScoreAtEveryStage) {
    std::mt19937 random(5);
    engine::Solver solver;
    int firstLoses = 0;
    int firstCannotWin = 0;
    int secondLoses = 0;
    int secondDraws = 0;
    int secondWins = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string line = engine::RandomLine(random, 14 + i % 24);
        const Position position = Position::FromMoves(line);
        if (position.CanWinNext()) continue;
        const engine::Bounds bounds = AllBounds(position);
        const int score = solver.Solve(position);
        ASSERT_LE(bounds.lower, score) << line;
        ASSERT_GE(bounds.upper, score) << line;
        const bool firstToMove = position.Moves() % 2 == 0;
        firstLoses += firstToMove && bounds.upper < 0;
        firstCannotWin += firstToMove && bounds.upper == 0;
        secondLoses += !firstToMove && bounds.upper < 0;
        secondDraws += !firstToMove && bounds.lower == 0;
        secondWins += !firstToMove && bounds.lower > 0;
    }
    // Each rule decided some of them.
    EXPECT_GT(firstLoses, 10);
    EXPECT_GT(firstCannotWin, 5);
    EXPECT_GT(secondLoses, 10);
    EXPECT_GT(secondDraws, 10);
    EXPECT_GT(secondWins, 0);
}

// Positions each rule decides exactly, with their scores.
TEST(FollowUpBounds, DecideTheseExactly) {
    struct Case {
        const char* line;
        int lower;
        int upper;
        int score;
    };
    const Case cases[] = {
        // The second player follows up to its threat in row 2, 4 or 6: the first loses by move 38.
        {"22137366356115", engine::LoseNowScore(14), -3, -3},
        // The first player follows up to its threat in row 3 or 5: the second loses by move 39.
        {"362174512575553", engine::LoseNowScore(15), -2, -2},
        // The same, where it must answer a disc on a bottom cell right on top of it.
        {"376317547367655", engine::LoseNowScore(15), -2, -2},
        // The second player follows up everywhere: the first cannot win.
        {"131444621256455441", engine::LoseNowScore(18), 0, 0},
        // The second player takes a bottom cell, then follows up to its threat: it wins by move 38.
        {"317361237221155", 3, engine::WinNowScore(15), 3},
        // The same, where its first disc must go on a cell that is no bottom cell.
        {"125372237132113", 3, engine::WinNowScore(15), 3},
        // The same, where it must answer a disc on a bottom cell right on top of it.
        {"315672762575236", 3, engine::WinNowScore(15), 3},
    };
    engine::Solver solver;
    for (const Case& c : cases) {
        const Position position = Position::FromMoves(c.line);
        const engine::Bounds bounds = AllBounds(position);
        EXPECT_EQ(bounds.lower, c.lower) << c.line;
        EXPECT_EQ(bounds.upper, c.upper) << c.line;
        EXPECT_EQ(solver.Solve(position), c.score) << c.line;
    }
}

}  // namespace
