/*
 * Checks taking back discs by comparing snapshots of what the player sees, made before and after.
 * The same game object serves all passes of a test, and a series start brings it back to an empty
 * board.
 */
#include "core/game.h"
#include "game_scripts.h"
#include "recording_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// What a player sees of a running game at one moment.
struct Seen {
    TBoard board;
    int player;
    std::string mes;
    std::vector<int> moves;

    // Compares every field, so a wrong turn, message or move list fails even when the board is
    // right.
    bool operator==(const Seen&) const = default;
};

class TakeBack : public GameFixture {
protected:
    Seen Now() const { return {game.Board(), game.CurrentPlayer(), effects.Text(TText::Mes), game.Moves()}; }
};

// Taking back every disc of a game passes through the very states that
// playing it forward showed, down to the beginner's announcement.
TEST_F(TakeBack, RetracesTheGameToItsStart)
{
    // These ten drops must not end the game, since a finished one refuses to take anything back.
    const std::string_view script = "4453322617";
    for (const int beginner : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "player " << beginner << " begins");
        first = beginner;
        StartSeries();
        std::vector<Seen> forward{Now()};
        for (const char column : script) {
            game.Drop(column - '0');
            forward.push_back(Now());
        }
        // Drops the snapshot of the present position: the first take back must show the one before
        // it. Eleven snapshots thus leave ten to retrace, the last being the empty board.
        forward.pop_back();
        while (!forward.empty()) {
            ASSERT_TRUE(game.TakeBack());
            EXPECT_EQ(Now(), forward.back()) << "after taking back to " << forward.size() - 1 << " discs";
            forward.pop_back();
        }
        EXPECT_EQ(effects.Text(TText::Mes), beginner == 1 ? "Rozpoczyna: Chłopak" : "Rozpoczyna: Dziewczyna");
        EXPECT_FALSE(game.TakeBack());
        EXPECT_TRUE(game.Playing());
    }
}

TEST_F(TakeBack, RefusedWithoutADiscOfARunningGame)
{
    struct Case {
        const char* name;
        bool start;
        std::string_view played;
    };
    // The case without a series has to come first, because later passes have already started one
    // on the shared game.
    for (const Case c : {Case{"before any series", false, ""}, Case{"empty board", true, ""},
                         Case{"game won", true, BeginnerWins}, Case{"game drawn", true, DrawnGame},
                         Case{"won by the last disc", true, WonByLastDisc}}) {
        SCOPED_TRACE(c.name);
        if (c.start)
            StartSeries(true, 3);
        Play(game, c.played);
        const Seen before = Now();
        // Copies, not references, so a score changed by the refused call would show.
        const TGracz one = game.Gracz1;
        const TGracz two = game.Gracz2;
        const int left = game.GamesLeft();
        effects.ClearLog();

        EXPECT_FALSE(game.TakeBack());
        EXPECT_EQ(Now(), before);
        EXPECT_EQ(game.Gracz1, one);
        EXPECT_EQ(game.Gracz2, two);
        EXPECT_EQ(game.GamesLeft(), left);
        EXPECT_TRUE(effects.Log.empty());
    }
}

// Only the board, the turn and the message change; a game won after a take
// back counts once, and the tournament counts the game once.
TEST_F(TakeBack, LeavesScoresAndTheTournamentAlone)
{
    StartSeries(true, 2);
    Play(game, "121212");
    effects.ClearLog();
    ASSERT_TRUE(game.TakeBack());
    ASSERT_TRUE(game.TakeBack());
    // The last disc was player 2's, so the turn goes back to player 2 and then to player 1. The
    // outer parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ((std::vector<std::string>{"DrawBoard", "SetText Mes Teraz: Dziewczyna", "DrawBoard",
                                        "SetText Mes Teraz: Chłopak"}),
              effects.Log);

    // Two discs each are left in columns 1 and 2, so player 1 wins on the third drop. The last two
    // drops meet a finished game and must not count again.
    Play(game, "12121");
    ASSERT_TRUE(game.GameOver());
    EXPECT_EQ(game.Gracz1.Won, 1);
    EXPECT_EQ(game.Gracz2.Won, 0);
    EXPECT_EQ(game.GamesLeft(), 0);
    EXPECT_EQ(effects.Text(TText::ToEnd), "0");
}

TEST_F(TakeBack, BeginnerViewCallsTheBeginnersDiscsOne)
{
    for (const int beginner : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "player " << beginner << " begins");
        first = beginner;
        StartSeries();
        Play(game, "443");
        EXPECT_EQ(game.Beginner(), beginner);
        const auto view = game.BeginnerView();
        // Column 4 holds the beginner's disc under the other's; column 3 the beginner's.
        EXPECT_EQ(view[3], 1);
        // The view runs row by row from the bottom, counted from 0: with 7 columns, index 10 is
        // column 4 in row 2.
        EXPECT_EQ(view[Columns + 3], 2);
        EXPECT_EQ(view[2], 1);
        int discs = 0;
        for (const std::uint8_t cell : view)
            discs += cell != Empty;
        // The total shows that no other cell is filled, which the three single checks could not
        // tell.
        EXPECT_EQ(discs, 3);
    }
}

} // namespace
