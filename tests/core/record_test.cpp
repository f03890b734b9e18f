#include "core/game.h"
#include "core/record.h"
#include "game_scripts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

TEST(Record, ReadsUnfinishedGamesAndRefusesTheRest)
{
    struct Case {
        std::string text;
        std::variant<std::vector<int>, TRecordRefusal> read;
    };
    const std::string fullColumn = "1111111";
    const std::string fortyThree = std::string(DrawnGame) + "1";
    const std::string fortyOne(DrawnGame.substr(0, 41));
    for (const Case& c : {
             Case{"4", std::vector<int>{4}},
             Case{" \t4453\r\n", std::vector<int>{4, 4, 5, 3}},
             Case{fortyOne, ReadRecord(fortyOne)},
             Case{"", TRecordRefusal::Empty},
             Case{" \r\n ", TRecordRefusal::Empty},
             Case{"44a3", TRecordRefusal::NotADigit},
             Case{"448", TRecordRefusal::NotADigit},
             Case{"440", TRecordRefusal::NotADigit},
             Case{"44 3", TRecordRefusal::NotADigit},
             Case{"-4", TRecordRefusal::NotADigit},
             Case{fullColumn, TRecordRefusal::FullColumn},
             Case{std::string(BeginnerWins), TRecordRefusal::Finished},
             Case{std::string(BeginnerWins) + "3", TRecordRefusal::Finished},
             Case{std::string(BeginnerLoses), TRecordRefusal::Finished},
             Case{std::string(DrawnGame), TRecordRefusal::Finished},
             Case{std::string(WonByLastDisc), TRecordRefusal::Finished},
             Case{fortyThree, TRecordRefusal::TooLong},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadRecord(c.text), c.read);
    }
    ASSERT_TRUE(std::holds_alternative<std::vector<int>>(ReadRecord(fortyOne)));
    EXPECT_EQ(RecordText(std::get<std::vector<int>>(ReadRecord(fortyOne))), fortyOne);
}

class StartFromRecord : public GameFixture {};

// The beginner, drawn, plays the record's first disc; the game goes on from there.
TEST_F(StartFromRecord, SetsTheBoardWithTheRecordsColours)
{
    for (const int beginner : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "player " << beginner << " begins");
        first = beginner;
        StartSeries();
        Play(game, "12");
        ASSERT_EQ(game.StartFromRecord("  445\n"), std::nullopt);
        EXPECT_EQ(game.Moves(), (std::vector<int>{4, 4, 5}));
        EXPECT_EQ(game.Beginner(), beginner);
        EXPECT_EQ(game.Board().Cell(4, 1), beginner);
        EXPECT_EQ(game.Board().Cell(4, 2), 3 - beginner);
        EXPECT_EQ(game.Board().Cell(5, 1), beginner);
        EXPECT_EQ(game.Board().ColHeight(1), 0);
        EXPECT_EQ(game.CurrentPlayer(), 3 - beginner);
        EXPECT_EQ(effects.Text(TText::Mes), beginner == 1 ? "Teraz: Dziewczyna" : "Teraz: Chłopak");
        EXPECT_EQ(RecordText(game.Moves()), "445");
        // It is a game of the series like any other.
        Play(game, "1316");
        EXPECT_TRUE(game.GameOver());
        EXPECT_EQ((beginner == 1 ? game.Gracz1 : game.Gracz2).Won, 1);
    }
}

TEST_F(StartFromRecord, CountsInTheSeries)
{
    StartSeries();
    Play(game, BeginnerWins);
    ASSERT_EQ(game.Gracz1.Won, 1);
    ASSERT_EQ(game.StartFromRecord("121212"), std::nullopt);
    EXPECT_EQ(game.Gracz1.Won, 1);
    game.Drop(1);
    EXPECT_EQ(game.Gracz1.Won, 2);
}

TEST_F(StartFromRecord, BeforeAnySeriesAndAfterATournamentStartsSingleGames)
{
    ASSERT_EQ(game.StartFromRecord("4"), std::nullopt);
    EXPECT_TRUE(game.Playing());
    EXPECT_FALSE(game.Tournament);
    EXPECT_EQ(effects.Text(TText::Player1), "Chłopak");

    StartSeries(true, 1);
    Play(game, BeginnerWins);
    ASSERT_FALSE(game.Playing());
    ASSERT_EQ(game.StartFromRecord("4"), std::nullopt);
    EXPECT_FALSE(game.Tournament);
    EXPECT_EQ(effects.Enabled(TSwitch::ToEnd), false);
    EXPECT_EQ(effects.Enabled(TSwitch::NextGame), true);
    EXPECT_EQ(game.Gracz1.Won, 0);
}

// Refused, nothing changes: not the board, the scores, the countdown or the window.
TEST_F(StartFromRecord, RefusedInARunningTournamentOrForABadRecord)
{
    struct Case {
        const char* name;
        int games;
        std::string_view before;
        std::string_view record;
        TRecordRefusal refusal;
    };
    for (const Case& c : {Case{"tournament game", 3, "44", "4", TRecordRefusal::Tournament},
                          Case{"between tournament games", 3, BeginnerWins, "4", TRecordRefusal::Tournament},
                          Case{"last tournament game", 1, "4", "4", TRecordRefusal::Tournament},
                          Case{"single game, a letter", 0, "44", "4x", TRecordRefusal::NotADigit},
                          Case{"single game, full column", 0, "44", "3333333", TRecordRefusal::FullColumn}}) {
        SCOPED_TRACE(c.name);
        StartSeries(c.games > 0, c.games);
        Play(game, c.before);
        const TBoard board = game.Board();
        const TGracz one = game.Gracz1;
        const int left = game.GamesLeft();
        effects.ClearLog();
        EXPECT_EQ(game.StartFromRecord(c.record), c.refusal);
        EXPECT_EQ(game.Board(), board);
        EXPECT_EQ(game.Gracz1, one);
        EXPECT_EQ(game.GamesLeft(), left);
        EXPECT_TRUE(effects.Log.empty());
    }
}

class Redo : public GameFixture {};

TEST_F(Redo, PlaysAgainWhatTakeBackRemovedInOrder)
{
    StartSeries();
    Play(game, "4453");
    const TBoard full = game.Board();
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(game.TakeBack());
    EXPECT_TRUE(game.CanRedo());
    ASSERT_TRUE(game.Redo());
    EXPECT_EQ(game.Moves(), (std::vector<int>{4, 4}));
    EXPECT_EQ(effects.Text(TText::Mes), "Teraz: Chłopak");
    ASSERT_TRUE(game.Redo());
    ASSERT_TRUE(game.Redo());
    EXPECT_EQ(game.Board(), full);
    EXPECT_EQ(game.CurrentPlayer(), 1);
    EXPECT_FALSE(game.CanRedo());
    EXPECT_FALSE(game.Redo());
    EXPECT_EQ(game.Moves().size(), 4u);
}

TEST_F(Redo, ForgottenByANewMoveOrANewGame)
{
    struct Case {
        const char* name;
        std::function<void(TGame&)> change;
    };
    for (const Case& c : {Case{"another drop", [](TGame& g) { g.Drop(7); }},
                          Case{"the same drop", [](TGame& g) { g.Drop(3); }},
                          Case{"next game", [](TGame& g) { g.StartGame(); }},
                          Case{"new series", [](TGame& g) { g.StartSeries(); }},
                          Case{"pasted record", [](TGame& g) { (void)g.StartFromRecord("44"); }}}) {
        SCOPED_TRACE(c.name);
        StartSeries();
        Play(game, "4453");
        ASSERT_TRUE(game.TakeBack());
        ASSERT_TRUE(game.TakeBack());
        c.change(game);
        EXPECT_FALSE(game.CanRedo());
        const std::vector<int> moves = game.Moves();
        EXPECT_FALSE(game.Redo());
        EXPECT_EQ(game.Moves(), moves);
    }
}

} // namespace
