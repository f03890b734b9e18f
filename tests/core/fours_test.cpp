#include "core/fours.h"
#include "core/game.h"
#include "game_scripts.h"
#include "recording_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string_view>
#include <vector>

void PrintTo(const TCellPos& c, std::ostream* os)
{
    *os << "(" << c.x << "," << c.y << ")";
}

namespace {

TWindow Line(int x, int y, int dx, int dy)
{
    return {TCellPos{x, y}, {x + dx, y + dy}, {x + 2 * dx, y + 2 * dy}, {x + 3 * dx, y + 3 * dy}};
}

// Rows from the top (row 6) down to row 1; '.' is empty, a digit is the cell value.
using Picture = std::array<std::string_view, Rows>;

TBoard FromPicture(const Picture& rows)
{
    TBoard board;
    for (int y = 1; y <= Rows; ++y)
        for (int x = 1; x <= Columns; ++x)
            if (const char c = rows[Rows - y][x - 1]; c != '.')
                board.Set(x, y, static_cast<std::uint8_t>(c - '0'));
    return board;
}

int CountCells(const TBoard& board, std::uint8_t value)
{
    return static_cast<int>(std::count(board.Bytes().begin(), board.Bytes().end(), value));
}

TEST(Windows, ComeInSearchOrder)
{
    std::vector<TWindow> expected;
    for (int x = 1; x <= 7; ++x)
        for (int y = 1; y <= 3; ++y)
            expected.push_back(Line(x, y, 0, 1));
    for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 6; ++y)
            expected.push_back(Line(x, y, 1, 0));
    const std::vector<TWindow> diagonals{
        {{{1, 3}, {2, 4}, {3, 5}, {4, 6}}}, {{{1, 2}, {2, 3}, {3, 4}, {4, 5}}},
        {{{1, 1}, {2, 2}, {3, 3}, {4, 4}}}, {{{2, 3}, {3, 4}, {4, 5}, {5, 6}}},
        {{{2, 2}, {3, 3}, {4, 4}, {5, 5}}}, {{{2, 1}, {3, 2}, {4, 3}, {5, 4}}},
        {{{3, 3}, {4, 4}, {5, 5}, {6, 6}}}, {{{3, 2}, {4, 3}, {5, 4}, {6, 5}}},
        {{{3, 1}, {4, 2}, {5, 3}, {6, 4}}}, {{{4, 3}, {5, 4}, {6, 5}, {7, 6}}},
        {{{4, 2}, {5, 3}, {6, 4}, {7, 5}}}, {{{4, 1}, {5, 2}, {6, 3}, {7, 4}}},
        {{{7, 1}, {6, 2}, {5, 3}, {4, 4}}}, {{{7, 2}, {6, 3}, {5, 4}, {4, 5}}},
        {{{7, 3}, {6, 4}, {5, 5}, {4, 6}}}, {{{6, 1}, {5, 2}, {4, 3}, {3, 4}}},
        {{{6, 2}, {5, 3}, {4, 4}, {3, 5}}}, {{{6, 3}, {5, 4}, {4, 5}, {3, 6}}},
        {{{5, 1}, {4, 2}, {3, 3}, {2, 4}}}, {{{5, 2}, {4, 3}, {3, 4}, {2, 5}}},
        {{{5, 3}, {4, 4}, {3, 5}, {2, 6}}}, {{{4, 1}, {3, 2}, {2, 3}, {1, 4}}},
        {{{4, 2}, {3, 3}, {2, 4}, {1, 5}}}, {{{4, 3}, {3, 4}, {2, 5}, {1, 6}}},
    };
    expected.insert(expected.end(), diagonals.begin(), diagonals.end());

    ASSERT_EQ(expected.size(), AllWindows().size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(AllWindows()[i], expected[i]) << "window " << i;
}

TEST(CheckWin, FindsEveryWindowOfEitherPlayerAndMarksOnlyItsCells)
{
    for (const TWindow& window : AllWindows()) {
        for (const std::uint8_t player : {RedDisc, YellowDisc}) {
            SCOPED_TRACE(testing::Message() << "window from " << testing::PrintToString(window[0])
                                            << " to " << testing::PrintToString(window[3])
                                            << ", player " << int(player));
            TBoard board;
            for (const TCellPos& c : window)
                board.Set(c.x, c.y, player);

            const auto found = CheckWin(board);
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, window);

            MarkWin(board, *found);
            TBoard expected;
            for (const TCellPos& c : window)
                expected.Set(c.x, c.y, WinMark);
            EXPECT_EQ(board, expected);
        }
    }
}

TEST(CheckWin, IgnoresWindowsWithOneCellOff)
{
    for (const TWindow& window : AllWindows()) {
        for (const std::uint8_t player : {RedDisc, YellowDisc}) {
            const std::uint8_t other = player == RedDisc ? YellowDisc : RedDisc;
            for (const TCellPos& odd : window) {
                for (const std::uint8_t wrong : {Empty, other, WinMark}) {
                    TBoard board;
                    for (const TCellPos& c : window)
                        board.Set(c.x, c.y, c == odd ? wrong : player);
                    EXPECT_FALSE(CheckWin(board).has_value())
                        << "player " << int(player) << ", cell " << testing::PrintToString(odd)
                        << " holds " << int(wrong);
                }
            }
        }
    }
}

TEST(CheckWin, MarkedCellsNeverWin)
{
    const TBoard board = FromPicture({
        ".......",
        ".......",
        "...3...",
        "...3...",
        "...3...",
        "3333333",
    });
    EXPECT_FALSE(CheckWin(board).has_value());
}

struct PriorityCase {
    const char* name;
    Picture before;
    Picture marked;

    friend void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.name; }
};

class CheckWinPriority : public testing::TestWithParam<PriorityCase> {};

TEST_P(CheckWinPriority, MarksTheEarliestWindow)
{
    TBoard board = FromPicture(GetParam().before);
    const auto found = CheckWin(board);
    ASSERT_TRUE(found.has_value());
    MarkWin(board, *found);
    EXPECT_EQ(board, FromPicture(GetParam().marked));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckWinPriority,
    testing::Values(
        PriorityCase{"VerticalBeforeHorizontalOnTheSameDisc",
                     {".......", ".......", ".1111..", ".2212..", ".1212..", ".2112.."},
                     {".......", ".......", ".1131..", ".2232..", ".1232..", ".2132.."}},
        PriorityCase{"FiveInARowMarksTheLeftmostFour",
                     {".......", ".......", ".......", ".......", "22.22..", "11111.."},
                     {".......", ".......", ".......", ".......", "22.22..", "33331.."}},
        PriorityCase{"RisingBeforeFallingWhereTheyCross",
                     {".......", ".......", "...1...", "..121..", ".12121.", "1221221"},
                     {".......", ".......", "...3...", "..321..", ".32121.", "3221221"}},
        PriorityCase{"FiveOnARisingLineMarksTheLowerFour",
                     {".......", "....1..", "...11..", "..122..", ".1221..", "12212.."},
                     {".......", "....1..", "...31..", "..322..", ".3221..", "32212.."}},
        PriorityCase{"FiveOnAFallingLineMarksTheLowerFour",
                     {".......", "..1....", "..11...", "..221..", "..1221.", "..21221"},
                     {".......", "..1....", "..13...", "..223..", "..1223.", "..21223"}},
        PriorityCase{"RisingStartingHigherComesFirst",
                     {"...1...", "..11...", ".11....", "11.....", "1......", "2......"},
                     {"...3...", "..31...", ".31....", "31.....", "1......", "2......"}},
        PriorityCase{"FallingStartingFurtherRightComesFirst",
                     {".......", ".......", "..11...", "...11..", "....11.", ".....11"},
                     {".......", ".......", "..13...", "...13..", "....13.", ".....13"}},
        PriorityCase{"EarlierWindowWinsWhicheverPlayerHoldsIt",
                     {".......", ".......", "2.....1", "2.....1", "2.....1", "2.....1"},
                     {".......", ".......", "3.....1", "3.....1", "3.....1", "3.....1"}}),
    [](const testing::TestParamInfo<PriorityCase>& info) { return info.param.name; });

TEST(IsDrawn, NeedsAFullBoardWithoutAFour)
{
    TBoard drawn, wonAtTheEnd, halfFull;
    for (std::size_t i = 0; i < DrawnGame.size(); ++i) {
        const auto disc = static_cast<std::uint8_t>(i % 2 + 1);
        drawn.Drop(DrawnGame[i] - '0', disc);
        wonAtTheEnd.Drop(WonByLastDisc[i] - '0', disc);
        if (i < 21)
            halfFull.Drop(DrawnGame[i] - '0', disc);
    }
    EXPECT_TRUE(IsDrawn(drawn));
    EXPECT_FALSE(IsDrawn(wonAtTheEnd));
    EXPECT_FALSE(IsDrawn(halfFull));
}

class GameEnd : public testing::Test {
protected:
    GameEnd()
    {
        game.InstallDefaultPlayers();
        game.StartSeries();
    }

    RecordingEffects effects;
    TGame game{effects, [] { return 0; }};
};

TEST_F(GameEnd, FullBoardWithoutAFourIsADrawWithNoMarks)
{
    Play(game, DrawnGame);
    EXPECT_TRUE(game.GameOver());
    EXPECT_TRUE(game.IsDraw());
    EXPECT_TRUE(game.Board().Full());
    EXPECT_EQ(CountCells(game.Board(), WinMark), 0);
    EXPECT_EQ(effects.DrawWinMarksCount, 0);
    EXPECT_EQ(effects.Text(TText::Mes), "Nikt nie wygrał - REMIS!!");
    EXPECT_EQ(game.Gracz1.Won + game.Gracz2.Won, 0);
}

TEST_F(GameEnd, FourMadeByTheLastDiscIsAWinNotADraw)
{
    Play(game, WonByLastDisc.substr(0, 41));
    ASSERT_FALSE(game.GameOver());

    Play(game, WonByLastDisc.substr(41));
    EXPECT_TRUE(game.GameOver());
    EXPECT_FALSE(game.IsDraw());
    EXPECT_EQ(CountCells(game.Board(), WinMark), 4);
    EXPECT_EQ(effects.DrawWinMarksCount, 1);
    EXPECT_EQ(effects.Text(TText::Mes), "Rozgrywkę wygrała: \rDziewczyna!");
    EXPECT_EQ(game.Gracz2.Won, 1);
}

TEST_F(GameEnd, WinningDropMarksTheLeftmostFourOfFive)
{
    // Red fills row 1 but for column 3, yellow answers on top; red's fifth disc closes the gap.
    Play(game, "112244553");
    ASSERT_TRUE(game.GameOver());
    for (int x = 1; x <= 4; ++x)
        EXPECT_EQ(game.Board().Cell(x, 1), WinMark) << "column " << x;
    EXPECT_EQ(game.Board().Cell(5, 1), RedDisc);
    EXPECT_EQ(CountCells(game.Board(), WinMark), 4);
}

} // namespace
