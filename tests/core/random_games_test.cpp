// Plays random games and checks every rule after every move against a model
// kept here: its own board and a four search that looks from every cell in
// every direction, sharing nothing with the core's window list.

#include "core/game.h"
#include "recording_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each ending (draw, win by the 42nd disc, end of a tournament) comes up
// dozens of times or more, and the sanitizer build stays within a few seconds.
constexpr int GamesToPlay = 4000;

using Cell = std::pair<int, int>;  // column, row
using Four = std::set<Cell>;

// Cell values indexed [x][y] from 1, as on the board. Plain arrays keep the
// search quick in the unoptimised sanitizer build.
struct Grid {
    // Row 0 and column 0 are spare, so the indexes match the board's own numbering.
    int at[Columns + 1][Rows + 1] = {};
};

// Returns every group of four equal cells in a line. Five in a row give two groups, cells 1 to 4
// and 2 to 5. Since a group is an ordered set, two groups with the same cells compare equal
// whatever order they were found in.
std::vector<Four> FoursOf(const Grid& grid, int value)
{
    // Half of the eight directions is enough: a line running the opposite way is found from its
    // other end, and listing both would report each four twice.
    constexpr int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    std::vector<Four> fours;
    for (int x = 1; x <= Columns; ++x)
        for (int y = 1; y <= Rows; ++y) {
            if (grid.at[x][y] != value)
                continue;
            for (const auto& [dx, dy] : directions) {
                int k = 1;
                for (; k < 4; ++k) {
                    const int cx = x + k * dx, cy = y + k * dy;
                    // The bounds are tested before the cell is read; the order of the conditions
                    // keeps the index inside the array.
                    if (cx < 1 || cx > Columns || cy < 1 || cy > Rows || grid.at[cx][cy] != value)
                        break;
                }
                if (k == 4)
                    fours.push_back({{x, y}, {x + dx, y + dy}, {x + 2 * dx, y + 2 * dy},
                                     {x + 3 * dx, y + 3 * dy}});
            }
        }
    return fours;
}

// Whether a disc of this value at (x, y) would stand in a line of four or more.
bool CompletesFour(const Grid& grid, int x, int y, int value)
{
    // Counts matching cells beyond (x, y) in one direction and leaves (x, y) itself out, so the
    // question can be asked while that cell is still empty.
    const auto run = [&](int dx, int dy) {
        int n = 0;
        for (int cx = x + dx, cy = y + dy; cx >= 1 && cx <= Columns && cy >= 1 && cy <= Rows
                                           && grid.at[cx][cy] == value;
             cx += dx, cy += dy)
            ++n;
        return n;
    };
    // The 1 is the disc to be placed. With discs in columns 1, 2 and 4 of a row, column 3 gives 1
    // + 1 + 2 = 4, a four closed from the middle.
    return 1 + run(1, 0) + run(-1, 0) >= 4 || 1 + run(0, 1) + run(0, -1) >= 4
           || 1 + run(1, 1) + run(-1, -1) >= 4 || 1 + run(1, -1) + run(-1, 1) >= 4;
}

Grid ReadGrid(const TBoard& board)
{
    Grid grid;
    for (int x = 1; x <= Columns; ++x)
        for (int y = 1; y <= Rows; ++y)
            grid.at[x][y] = board.Cell(x, y);
    return grid;
}

std::string WonText(const char* feminine, const char* masculine, const TGracz& winner)
{
    // The conditional yields a plain character pointer, so the \r is made a std::string to turn
    // the additions into joining of text.
    return (winner.Plec == "K" ? feminine : masculine) + std::string("\r") + winner.Name + "!";
}

// Keeps a model of the board, heights, scores and finished games beside the real game, and
// compares the two after each start and move. The checks use ASSERT, which leaves just the
// function it stands in, so callers wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
class RandomGames : public testing::Test {
protected:
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <typename T>
    T Pick(const std::vector<T>& from)
    {
        // The list must not be empty: size() - 1 would wrap around to a huge upper bound.
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng_)];
    }
    const TGracz& Player(int number) const { return number == 1 ? game_.Gracz1 : game_.Gracz2; }

    void NewSeries()
    {
        // Both players draw from the same short list, so equal names occur, as do an empty one and
        // names with multi-byte letters.
        const std::vector<std::string> names{"Ala", "Ola", "ala", "Chłopak", "Żaneta", ""};
        const std::vector<std::string> genders{"M", "K", "", "k"};
        // Old scores of -1 or 5 must be gone once the series starts, which the check against won_
        // shows.
        game_.Gracz1 = {Pick(names), Pick<std::int32_t>({-1, 0, 5}), Pick(genders)};
        game_.Gracz2 = {Pick(names), Pick<std::int32_t>({-1, 0, 5}), Pick(genders)};
        game_.Tournament = Chance(0.5);
        std::int32_t chosen = std::uniform_int_distribution<std::int32_t>(-2, 6)(rng_);
        // Now and then the count is an extreme, to test the clamping far from its limits.
        // Otherwise it lies between -2 and 6, which keeps tournaments short enough to end often.
        if (Chance(0.05))
            chosen = Pick<std::int32_t>({999, 1000, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()});
        game_.TournamentGames = chosen;

        game_.StartSeries();
        games_ = std::clamp(chosen, 1, 999);
        ASSERT_EQ(game_.TournamentGames, games_);
        // The model's counts are cleared before CheckSeries compares them with the game.
        finished_ = 0;
        won_ = {};
        ASSERT_NO_FATAL_FAILURE(CheckGameStarted());
        ASSERT_NO_FATAL_FAILURE(CheckSeries());
    }

    // Leaves won_ and finished_ as they are, so a game abandoned for this one must add nothing to
    // the scores or the countdown.
    void NewGame()
    {
        game_.StartGame();
        ASSERT_NO_FATAL_FAILURE(CheckGameStarted());
        ASSERT_NO_FATAL_FAILURE(CheckSeries());
    }

    void CheckGameStarted()
    {
        model_ = {};
        heights_ = {};
        moves_.clear();
        careful_ = Chance(0.5);
        ASSERT_TRUE(game_.Playing());
        ASSERT_EQ(game_.Board(), TBoard{});
        // The game asked for its beginner during the start, and the answer was kept in coin_: 0
        // stands for player 1 and 1 for player 2.
        ASSERT_EQ(game_.CurrentPlayer(), coin_ + 1);
        ASSERT_EQ(effects_.Text(TText::Mes), "Rozpoczyna: " + Player(coin_ + 1).Name);
    }

    // Scores, countdown and the buttons of the series.
    void CheckSeries()
    {
        ASSERT_EQ(game_.Gracz1.Won, won_[1]);
        ASSERT_EQ(game_.Gracz2.Won, won_[2]);
        ASSERT_EQ(effects_.Text(TText::Won1), std::to_string(won_[1]));
        ASSERT_EQ(effects_.Text(TText::Won2), std::to_string(won_[2]));
        // With 5 games, none finished leaves 4, one finished leaves 3, and all five finished would
        // give -1, hence the floor.
        const int left = game_.Tournament ? std::max(games_ - 1 - finished_, 0) : 0;
        ASSERT_EQ(game_.GamesLeft(), left);
        ASSERT_EQ(effects_.Text(TText::ToEnd), std::to_string(left));
        ASSERT_EQ(effects_.Enabled(TSwitch::ToEnd), game_.Tournament);
        ASSERT_EQ(effects_.Enabled(TSwitch::NextGame), !TournamentOver());
    }

    // Depends on finished_, so after a game ends it is right only once that count has been raised.
    bool TournamentOver() const { return game_.Tournament && finished_ == games_; }

    void Move()
    {
        // A move is made only while the game runs, so the board is not full and at least one
        // column stays in this list.
        std::vector<int> open;
        for (int x = 1; x <= Columns; ++x)
            if (heights_[x] < Rows)
                open.push_back(x);
        const int player = game_.CurrentPlayer();
        if (careful_) {
            // Keep away from fours while possible, so that boards fill up and
            // late wins and draws come often.
            std::vector<int> safe;
            for (const int x : open)
                if (!CompletesFour(model_, x, heights_[x] + 1, player))
                    safe.push_back(x);
            // When every open column would complete a four the full list stays, and the player has
            // to win.
            if (!safe.empty())
                open = safe;
        }
        const int column = Pick(open);
        ASSERT_EQ(game_.Teraz().Name, Player(player).Name);
        ASSERT_EQ(game_.Teraz().Plec, Player(player).Plec);

        // The log must hold this drop's calls alone, because CheckAfterMove looks at its first
        // entry.
        effects_.ClearLog();
        game_.Drop(column);
        // The height is raised first and then used as the row: a column of 2 discs takes the new
        // one in row 3.
        model_.at[column][++heights_[column]] = player;
        moves_ += char('0' + column);
        ASSERT_NO_FATAL_FAILURE(CheckAfterMove(player));
    }

    // The board holds the model's discs, where a disc may have become a mark,
    // and nothing else: so no disc floats either.
    testing::AssertionResult MatchesModel(const Grid& actual) const
    {
        for (int x = 1; x <= Columns; ++x) {
            if (game_.Board().ColHeight(x) != heights_[x])
                return testing::AssertionFailure() << "height of column " << x;
            for (int y = 1; y <= Rows; ++y) {
                const int is = actual.at[x][y], was = model_.at[x][y];
                // The one difference allowed is a disc turned into a mark. A mark on a cell that
                // the model has empty is an error.
                if (is != was && (is != WinMark || was == Empty))
                    return testing::AssertionFailure()
                           << "cell " << x << "," << y << " holds " << is << ", not " << was;
            }
        }
        return testing::AssertionSuccess();
    }

    void CheckAfterMove(int player)
    {
        ASSERT_FALSE(effects_.Log.empty());
        ASSERT_EQ(effects_.Log.front(), "DrawBoard");
        const Grid actual = ReadGrid(game_.Board());
        ASSERT_TRUE(MatchesModel(actual));
        // Holds even when one disc completes several fours: they all share that disc, and once it
        // is marked none of them is still whole in its colour.
        ASSERT_TRUE(FoursOf(actual, RedDisc).empty());
        ASSERT_TRUE(FoursOf(actual, YellowDisc).empty());
        ASSERT_TRUE(FoursOf(model_, 3 - player).empty()) << "a four was left from an earlier move";

        const std::vector<Four> fours = FoursOf(model_, player);
        const std::vector<Four> marked = FoursOf(actual, WinMark);
        Four markedCells;
        for (int x = 1; x <= Columns; ++x)
            for (int y = 1; y <= Rows; ++y)
                if (actual.at[x][y] == WinMark)
                    markedCells.insert({x, y});

        const bool won = !fours.empty();
        // Index 0 is unused and stays 0; counting it would mean the board never looks full.
        const bool full = std::all_of(heights_.begin() + 1, heights_.end(),
                                      [](int h) { return h == Rows; });
        if (won) {
            ASSERT_EQ(marked.size(), 1u);
            // Together with the count of one, this rules out stray marks outside the four. The
            // next check ties it to a four that the mover really has in the model.
            ASSERT_EQ(markedCells, marked.front());
            ASSERT_NE(std::find(fours.begin(), fours.end(), markedCells), fours.end());
            ASSERT_EQ(effects_.DrawWinMarksCount - drawWinMarks_, 1);
            // Moving the baseline lets the check after the branches serve both cases: one painting
            // for a win, none for any other move.
            drawWinMarks_ = effects_.DrawWinMarksCount;
            ++won_[player];
        } else {
            ASSERT_TRUE(markedCells.empty());
        }
        ASSERT_EQ(effects_.DrawWinMarksCount, drawWinMarks_);

        ASSERT_EQ(game_.GameOver(), won || full);
        // A 42nd disc that makes a four both fills the board and wins, and then the game is won,
        // not drawn.
        ASSERT_EQ(game_.IsDraw(), !won && full);
        if (won || full) {
            // Raised before the expected text is built, because ExpectedResult and CheckSeries ask
            // whether the tournament is over.
            ++finished_;
            ASSERT_EQ(game_.CurrentPlayer(), player);
            ASSERT_EQ(effects_.ColumnsVisible, false);
            ASSERT_EQ(effects_.Text(TText::Mes), ExpectedResult(won ? player : 0));
        } else {
            ASSERT_EQ(game_.CurrentPlayer(), 3 - player);
            ASSERT_EQ(effects_.Text(TText::Mes), "Teraz: " + Player(3 - player).Name);
        }
        ASSERT_NO_FATAL_FAILURE(CheckSeries());
    }

    std::string ExpectedResult(int winner) const
    {
        // The end of a tournament comes before the result of its last game. At 1 to 0 a drawn last
        // game still announces the leader, not a draw.
        if (TournamentOver()) {
            if (won_[1] == won_[2])
                return "Turniej zakończył się\rremisem!!";
            const int leader = won_[1] > won_[2] ? 1 : 2;
            return WonText("Turniej wygrała: ", "Turniej wygrał: ", Player(leader));
        }
        if (winner == 0)
            return "Nikt nie wygrał - REMIS!!";
        return WonText("Rozgrywkę wygrała: ", "Rozgrywkę wygrał: ", Player(winner));
    }

    // A drop the game must ignore: into a full column, off the board, or after the end.
    void DropNowhere()
    {
        // These four columns never exist on the board, so there is something to pick even when no
        // column is full. Once the game is over every real column joins them.
        std::vector<int> columns{0, 8, -1, std::numeric_limits<int>::max()};
        for (int x = 1; x <= Columns; ++x)
            if (heights_[x] == Rows || game_.GameOver())
                columns.push_back(x);
        const TBoard before = game_.Board();
        const int player = game_.CurrentPlayer();
        effects_.ClearLog();
        game_.Drop(Pick(columns));
        ASSERT_EQ(game_.Board(), before);
        ASSERT_EQ(game_.CurrentPlayer(), player);
        ASSERT_TRUE(effects_.Log.empty());
    }

    // A fixed seed repeats the same games on each run with the same standard library, so a failure
    // can be reproduced.
    std::mt19937 rng_{20261215};
    int coin_ = 0;
    RecordingEffects effects_;
    // Declared after the generator, the coin and the effects it uses, since members are built in
    // this order and destroyed in reverse.
    TGame game_{effects_, [this] { return coin_ = std::uniform_int_distribution(0, 1)(rng_); }};

    Grid model_{};
    std::array<int, Columns + 1> heights_{};
    std::string moves_;
    bool careful_ = false;
    int games_ = 0;     // games of the tournament
    int finished_ = 0;  // games of the series that ended
    std::array<int, 3> won_{};
    // The total seen so far. It runs on across games and series, because the recorder is never
    // reset here.
    int drawWinMarks_ = 0;
};

TEST_F(RandomGames, KeepEveryRuleAfterEveryMove)
{
    game_.InstallDefaultPlayers();
    ASSERT_NO_FATAL_FAILURE(NewSeries());
    // Counts finished games; abandoned ones do not bring the end nearer.
    for (int played = 0; played < GamesToPlay;) {
        // Tried before the state is looked at, so ignored drops also happen on finished games.
        if (Chance(0.02)) {
            ASSERT_NO_FATAL_FAILURE(DropNowhere()) << "after moves " << moves_;
        }
        if (game_.GameOver()) {
            ++played;
            // A finished tournament must be followed by a new series; otherwise the series usually
            // goes on with another game.
            if (TournamentOver() || Chance(0.05))
                ASSERT_NO_FATAL_FAILURE(NewSeries());
            else
                ASSERT_NO_FATAL_FAILURE(NewGame());
        } else if (Chance(0.003)) {
            ASSERT_NO_FATAL_FAILURE(NewGame()) << "abandoning after moves " << moves_;
        } else if (Chance(0.001)) {
            ASSERT_NO_FATAL_FAILURE(NewSeries()) << "abandoning after moves " << moves_;
        } else {
            ASSERT_NO_FATAL_FAILURE(Move()) << "game " << played << ", moves " << moves_;
        }
    }
}

} // namespace
