#include "core/game.h"
#include "game_scripts.h"
#include "recording_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The \r belongs to the expected text: it separates the verb from the name, and the comparisons
// are exact.
const std::string BoyWon = "Rozgrywkę wygrał: \rChłopak!";
const std::string GirlWon = "Rozgrywkę wygrała: \rDziewczyna!";
const std::string Drawn = "Nikt nie wygrał - REMIS!!";

// The helper's ASSERT checks leave the helper alone, not the test that called it, so a test goes
// on to its own checks after a failure here.
class Flow : public GameFixture {
protected:
    // Plays one whole game from its start: won by player 1 or 2, or drawn (0).
    void PlayGameEndingWith(int winner)
    {
        // The drawn script needs no look at the beginner, since it holds no four for either side.
        if (winner == 0) {
            Play(game, DrawnGame);
        } else {
            // The winning scripts are relative to the beginner. Started in mid-game, with the
            // other player to move, they would give the win to the wrong side.
            ASSERT_EQ(game.CurrentPlayer(), first) << "the game must just have started";
            // With first = 2 and winner = 1 this picks BeginnerLoses: player 2 stacks three discs
            // in column 1 and goes to column 3, while player 1 completes column 2 on the 8th drop.
            Play(game, winner == first ? BeginnerWins : BeginnerLoses);
        }
        ASSERT_TRUE(game.GameOver());
    }
};

TEST_F(Flow, StartSeriesSetsUpTheWindowAndTheFirstGame)
{
    struct Case {
        bool tournament;
        int games;
        const char* toEnd;
    };
    // The game in progress is already taken off the countdown, so a tournament of 5 shows 4 and
    // one of 1 shows 0. Outside a tournament the chosen 5 is ignored and 0 is shown.
    for (const Case c : {Case{false, 5, "0"}, Case{true, 5, "4"}, Case{true, 1, "0"}}) {
        SCOPED_TRACE(testing::Message() << "tournament " << c.tournament << ", games " << c.games);
        // The scores 3 and 7 are there to be wiped; starting from 0 would not show that a new
        // series resets them.
        game.Gracz1 = {"Jan", 3, "M"};
        game.Gracz2 = {"Ewa", 7, "K"};
        // Forgets what the previous pass recorded, so old texts cannot satisfy the checks and the
        // count of board drawings starts from zero.
        effects = {};
        first = 2;
        StartSeries(c.tournament, c.games);

        EXPECT_EQ(effects.Text(TText::Player1), "Jan");
        EXPECT_EQ(effects.Text(TText::Player2), "Ewa");
        EXPECT_EQ(game.Gracz1.Won, 0);
        EXPECT_EQ(game.Gracz2.Won, 0);
        EXPECT_EQ(effects.Text(TText::Won1), "0");
        EXPECT_EQ(effects.Text(TText::Won2), "0");
        EXPECT_EQ(effects.Enabled(TSwitch::NextGame), true);
        EXPECT_EQ(effects.Text(TText::ToEnd), c.toEnd);
        EXPECT_EQ(effects.Enabled(TSwitch::ToEnd), c.tournament);
        EXPECT_EQ(effects.Text(TText::Mes), "Rozpoczyna: Ewa");
        EXPECT_EQ(game.Teraz().Name, "Ewa");
        EXPECT_EQ(game.Teraz().Plec, "K");
        EXPECT_TRUE(game.Playing());
        EXPECT_EQ(game.Board(), TBoard{});
        EXPECT_EQ(effects.DrawBoardCount, 1);

        // The next series starts over a finished game.
        Play(game, BeginnerWins);
    }
}

TEST_F(Flow, GamesCountIsBroughtIntoRange)
{
    struct Case {
        int chosen, kept;
    };
    // The number is clamped to 1..999 and written back into the game: 1000 becomes 999, which
    // leaves 998 games after the one just started, and -5 becomes 1, which leaves none.
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{999, 999}, Case{1000, 999}}) {
        SCOPED_TRACE(testing::Message() << "chosen " << c.chosen);
        StartSeries(true, c.chosen);
        EXPECT_EQ(game.TournamentGames, c.kept);
        EXPECT_EQ(game.GamesLeft(), c.kept - 1);
        EXPECT_EQ(effects.Text(TText::ToEnd), std::to_string(c.kept - 1));
    }
}

TEST_F(Flow, TurnsAlternateAndEachPlayerKeepsOwnColour)
{
    for (const int starter : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "player " << starter << " begins");
        first = starter;
        StartSeries();
        // Turns 1 into 2 and 2 into 1.
        const int other = 3 - starter;
        EXPECT_EQ(effects.Text(TText::Mes), "Rozpoczyna: " + game.Teraz().Name);

        const int drawsBefore = effects.DrawBoardCount;
        // Two drops bring the turn back to the starter. The cells must then hold the players' own
        // numbers, so the colour follows the player and not the order of play.
        Play(game, "17");
        EXPECT_EQ(game.Board().Cell(1, 1), starter);
        EXPECT_EQ(game.Board().Cell(7, 1), other);
        EXPECT_EQ(effects.DrawBoardCount, drawsBefore + 2);
        EXPECT_EQ(effects.Text(TText::Mes),
                  starter == 1 ? "Teraz: Chłopak" : "Teraz: Dziewczyna");
        EXPECT_EQ(game.CurrentPlayer(), starter);
        EXPECT_EQ(game.Teraz().Plec, starter == 1 ? "M" : "K");
    }
}

TEST_F(Flow, WinEndsTheGameWithoutPassingTheTurn)
{
    // Letting player 2 begin and win makes a turn that falls back to player 1 visible.
    first = 2;
    StartSeries();
    // Empties the log but keeps the last texts, so the order checked below is that of the game's
    // own calls and not of the series start.
    effects.ClearLog();
    Play(game, BeginnerWins);

    EXPECT_TRUE(game.GameOver());
    EXPECT_FALSE(game.IsDraw());
    EXPECT_EQ(game.CurrentPlayer(), 2);
    EXPECT_EQ(game.Teraz().Name, "Dziewczyna");
    EXPECT_EQ(effects.Text(TText::Mes), GirlWon);
    EXPECT_EQ(game.Gracz2.Won, 1);
    EXPECT_EQ(effects.Text(TText::Won1), "0");
    EXPECT_EQ(effects.Text(TText::Won2), "1");
    EXPECT_EQ(effects.ColumnsVisible, false);
    EXPECT_EQ(effects.DrawWinMarksCount, 1);
    // The marks are painted last, after the result is shown and the four is marked.
    EXPECT_EQ(effects.Log.back(), "DrawWinMarks");
    EXPECT_EQ(effects.Log.end()[-2], "ShowColumns off");
    for (int y = 1; y <= 4; ++y)
        EXPECT_EQ(game.Board().Cell(1, y), WinMark);
}

// The comparison is with the whole string "K": lower case, an empty string and a longer string
// starting with K all give the masculine form.
TEST_F(Flow, VerbFormIsFeminineOnlyForCapitalK)
{
    struct Case {
        const char* plec;
        const char* game;
        const char* tournament;
    };
    for (const Case c : {Case{"K", "Rozgrywkę wygrała: \rAla!", "Turniej wygrała: \rAla!"},
                         Case{"M", "Rozgrywkę wygrał: \rAla!", "Turniej wygrał: \rAla!"},
                         Case{"", "Rozgrywkę wygrał: \rAla!", "Turniej wygrał: \rAla!"},
                         Case{"k", "Rozgrywkę wygrał: \rAla!", "Turniej wygrał: \rAla!"},
                         Case{"KM", "Rozgrywkę wygrał: \rAla!", "Turniej wygrał: \rAla!"}}) {
        SCOPED_TRACE(testing::Message() << "Plec \"" << c.plec << "\"");
        game.Gracz1 = {"Ala", 0, c.plec};
        effects = {};
        first = 1;
        // In a tournament of one game a single win produces both messages, first the game's and
        // then the tournament's, so both verb forms are tested in one pass.
        StartSeries(true, 1);
        PlayGameEndingWith(1);
        EXPECT_EQ(effects.MesHistory().end()[-2], c.game);
        EXPECT_EQ(effects.Text(TText::Mes), c.tournament);
    }
}

TEST_F(Flow, DrawLeavesTheScores)
{
    // The win before the draw gives a score of 1 to preserve; with 0 to 0 an unchanged score would
    // look the same as a reset one.
    StartSeries();
    PlayGameEndingWith(1);
    game.StartGame();
    PlayGameEndingWith(0);

    EXPECT_TRUE(game.IsDraw());
    EXPECT_EQ(effects.Text(TText::Mes), Drawn);
    EXPECT_EQ(effects.ColumnsVisible, false);
    EXPECT_EQ(game.Gracz1.Won, 1);
    EXPECT_EQ(game.Gracz2.Won, 0);
    EXPECT_EQ(effects.Text(TText::Won1), "1");
}

struct TournamentCase {
    const char* name;
    std::vector<int> winners;  // 1 or 2 for each game, 0 for a draw
    std::string result;

    // Makes the test framework print the case by its name instead of dumping its bytes.
    friend void PrintTo(const TournamentCase& c, std::ostream* os) { *os << c.name; }
};

class Tournament : public Flow, public testing::WithParamInterface<TournamentCase> {};

TEST_P(Tournament, CountsDownAndAnnouncesTheResultAfterTheLastGame)
{
    const std::vector<int>& winners = GetParam().winners;
    const int games = static_cast<int>(winners.size());
    // Indexed by the winner's number; slot 0 collects the draws, which must not show up in either
    // score.
    int won[3] = {};
    StartSeries(true, games);

    for (int i = 0; i < games; ++i) {
        SCOPED_TRACE(testing::Message() << "game " << i + 1);
        // The series start has already opened the first game, and another start here would abandon
        // it.
        if (i > 0)
            game.StartGame();
        EXPECT_EQ(effects.Text(TText::ToEnd), std::to_string(games - 1 - i));
        EXPECT_EQ(effects.Enabled(TSwitch::NextGame), true);

        PlayGameEndingWith(winners[i]);
        ++won[winners[i]];
        EXPECT_EQ(game.Gracz1.Won, won[1]);
        EXPECT_EQ(game.Gracz2.Won, won[2]);
        // The countdown moves when a game ends, not when the next one starts: three games show 2
        // during the first, 1 after it and still 1 during the second. The floor of 0 matters after
        // the last game, where the formula gives -1.
        EXPECT_EQ(effects.Text(TText::ToEnd), std::to_string(std::max(games - 2 - i, 0)));

        const std::string gameResult = winners[i] == 0 ? Drawn : winners[i] == 1 ? BoyWon : GirlWon;
        const bool last = i == games - 1;
        // After the last game the tournament's result takes the place of the game's own, which
        // stays in the history just before it.
        EXPECT_EQ(effects.Text(TText::Mes), last ? GetParam().result : gameResult);
        EXPECT_EQ(effects.Enabled(TSwitch::NextGame), !last);
        if (last) {
            EXPECT_EQ(effects.MesHistory().end()[-2], gameResult) << "replaced by the tournament's";
        }
    }
    EXPECT_EQ(game.GamesLeft(), 0);
    EXPECT_EQ(effects.Enabled(TSwitch::ToEnd), true);
}

// The cases cover a lead of 2 to 1, a win helped by draws, and the two ways to tie, 1 to 1 and 0
// to 0. The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tournament,
    testing::Values(TournamentCase{"OneGame", {1}, "Turniej wygrał: \rChłopak!"},
                    TournamentCase{"SplitOneAll", {1, 2}, "Turniej zakończył się\rremisem!!"},
                    TournamentCase{"WonByHer", {2, 1, 2}, "Turniej wygrała: \rDziewczyna!"},
                    TournamentCase{"WonByHimAfterADraw", {0, 1, 0}, "Turniej wygrał: \rChłopak!"},
                    TournamentCase{"AllDrawn", {0, 0}, "Turniej zakończył się\rremisem!!"}),
    [](const testing::TestParamInfo<TournamentCase>& info) { return info.param.name; });

TEST_F(Flow, SingleSeriesNeverCountsDown)
{
    StartSeries(false, 3);
    // Five games are played although 3 were asked for, and the next game stays available
    // throughout. The first start here abandons the untouched game that the series opened.
    for (const int winner : {1, 2, 0, 1, 1}) {
        game.StartGame();
        PlayGameEndingWith(winner);
        EXPECT_EQ(effects.Enabled(TSwitch::NextGame), true);
    }
    EXPECT_EQ(game.Gracz1.Won, 3);
    EXPECT_EQ(game.Gracz2.Won, 1);
    EXPECT_EQ(effects.Text(TText::Mes), BoyWon);
    EXPECT_EQ(effects.Text(TText::ToEnd), "0");
    EXPECT_EQ(effects.Enabled(TSwitch::ToEnd), false);
    EXPECT_EQ(game.GamesLeft(), 0);
}

TEST_F(Flow, AbandonedGameCountsForNobody)
{
    StartSeries(true, 3);
    PlayGameEndingWith(1);
    first = 2;
    game.StartGame();
    // Five drops give the beginner three discs in column 1 and the other two in column 2, one
    // short of a win, so the game is still running.
    Play(game, BeginnerWins.substr(0, 5));
    ASSERT_TRUE(game.Playing());

    game.StartGame();
    EXPECT_TRUE(game.Playing());
    EXPECT_EQ(game.Board(), TBoard{});
    EXPECT_EQ(effects.Text(TText::Mes), "Rozpoczyna: Dziewczyna");
    EXPECT_EQ(game.Gracz1.Won, 1);
    EXPECT_EQ(game.Gracz2.Won, 0);
    // The finished first game took the countdown from 2 to 1; the abandoned one leaves it there,
    // so it can be replaced without using up a tournament game.
    EXPECT_EQ(game.GamesLeft(), 1);
    EXPECT_EQ(effects.Text(TText::ToEnd), "1");
}

// With identical names, a score or disc assigned by comparing names would go to the wrong player;
// the number alone tells them apart.
TEST_F(Flow, EqualNamesStayTwoPlayers)
{
    game.Gracz1 = {"Ola", 0, "M"};
    game.Gracz2 = {"Ola", 0, "K"};
    first = 1;
    StartSeries();
    Play(game, BeginnerLoses);

    EXPECT_EQ(game.Gracz1.Won, 0);
    EXPECT_EQ(game.Gracz2.Won, 1);
    EXPECT_EQ(effects.Text(TText::Mes), "Rozgrywkę wygrała: \rOla!");
    for (int y = 1; y <= 3; ++y)
        EXPECT_EQ(game.Board().Cell(1, y), RedDisc);
    EXPECT_EQ(game.Board().Cell(3, 1), RedDisc);
    for (int y = 1; y <= 4; ++y)
        EXPECT_EQ(game.Board().Cell(2, y), WinMark);
}

TEST_F(Flow, DropsAreIgnoredBeforeTheFirstSeries)
{
    for (int column = 1; column <= Columns; ++column)
        game.Drop(column);
    EXPECT_FALSE(game.Playing());
    EXPECT_EQ(game.Board(), TBoard{});
    EXPECT_TRUE(effects.Log.empty());
}

TEST_F(Flow, DropsAreIgnoredWhereNoDiscCanGo)
{
    struct Case {
        const char* name;
        std::string_view before;
        int column;
    };
    // Alternating discs fill column 1 without a four. After the won game column 2 holds three
    // discs and has room, so that refusal comes from the end of the game and not from the column.
    for (const Case c : {Case{"column 0", "", 0}, Case{"column 8", "12", 8},
                         Case{"column -1", "1", -1}, Case{"full column", "111111", 1},
                         Case{"game won", BeginnerWins, 2}, Case{"game drawn", DrawnGame, 1}}) {
        SCOPED_TRACE(c.name);
        StartSeries();
        Play(game, c.before);
        const TBoard board = game.Board();
        const int player = game.CurrentPlayer();
        effects.ClearLog();

        game.Drop(c.column);
        EXPECT_EQ(game.Board(), board);
        EXPECT_EQ(game.CurrentPlayer(), player);
        EXPECT_TRUE(effects.Log.empty());
    }
}

} // namespace

namespace {

const TGracz Computer{"Komputer (łatwy)", 0, "M"};

class SeatHolder : public Flow {};

} // namespace

// The holder is shown and named, with the masculine forms, while Gracz2
// stays the person's.
TEST_F(SeatHolder, ShowsAndNamesTheHolderInTheSeat)
{
    game.SetSeat2Holder(Computer);
    EXPECT_EQ(effects.Text(TText::Player2), "Komputer (łatwy)");
    first = 2;
    StartSeries(true, 1);
    EXPECT_EQ(effects.Text(TText::Player2), "Komputer (łatwy)");
    EXPECT_EQ(effects.Text(TText::Mes), "Rozpoczyna: Komputer (łatwy)");
    game.Drop(4);
    game.Drop(4);
    EXPECT_EQ(effects.Text(TText::Mes), "Teraz: Komputer (łatwy)");
    game.TakeBack();
    EXPECT_EQ(effects.Text(TText::Mes), "Teraz: Chłopak");
    game.TakeBack();
    EXPECT_EQ(effects.Text(TText::Mes), "Rozpoczyna: Komputer (łatwy)");
    PlayGameEndingWith(2);
    EXPECT_EQ(effects.MesHistory().end()[-2], "Rozgrywkę wygrał: \rKomputer (łatwy)!");
    EXPECT_EQ(effects.Text(TText::Mes), "Turniej wygrał: \rKomputer (łatwy)!");
    EXPECT_EQ(game.Gracz2.Name, "Dziewczyna");
    EXPECT_EQ(game.Gracz2.Plec, "K");
    EXPECT_EQ(game.Seat(2), (TGracz{"Komputer (łatwy)", 1, "M"}));
}

TEST_F(SeatHolder, ThePersonTakesTheSeatBackWithItsScore)
{
    StartSeries();
    PlayGameEndingWith(2);
    game.SetSeat2Holder(Computer);
    EXPECT_EQ(effects.Text(TText::Mes), GirlWon) << "a finished game keeps its winner";
    game.StartGame();
    PlayGameEndingWith(2);
    EXPECT_EQ(effects.Text(TText::Mes), "Rozgrywkę wygrał: \rKomputer (łatwy)!");
    EXPECT_EQ(effects.Text(TText::Won2), "2") << "the series goes on";
    game.SetSeat2Holder(std::nullopt);
    EXPECT_EQ(effects.Text(TText::Player2), "Dziewczyna");
    EXPECT_EQ(game.Seat(2), (TGracz{"Dziewczyna", 2, "K"}));
    game.StartGame();
    PlayGameEndingWith(2);
    EXPECT_EQ(effects.Text(TText::Mes), GirlWon);
    EXPECT_EQ(effects.Text(TText::Won2), "3");
}

// Changed mid-game, the message follows only where it names the seat.
TEST_F(SeatHolder, TheTurnsMessageFollowsTheHolder)
{
    StartSeries();
    game.Drop(4);
    EXPECT_EQ(effects.Text(TText::Mes), "Teraz: Dziewczyna");
    game.SetSeat2Holder(Computer);
    EXPECT_EQ(effects.Text(TText::Mes), "Teraz: Komputer (łatwy)");
    EXPECT_EQ(game.Teraz().Plec, "M");
    game.Drop(4);
    effects.ClearLog();
    game.SetSeat2Holder(std::nullopt);
    EXPECT_EQ(effects.Log, std::vector<std::string>{"SetText Player2 Dziewczyna"});
    EXPECT_EQ(effects.Text(TText::Mes), "Teraz: Chłopak");
}
