#pragma once

#include "core/game.h"
#include "recording_effects.h"

#include <gtest/gtest.h>

#include <string_view>

// Games written as the columns of their drops, one digit per drop.

// The player who begins fills column 1 and wins on the 7th drop.
inline constexpr std::string_view BeginnerWins = "1212121";
// The player who begins blocks nothing; the other fills column 2 and wins on the 8th drop.
inline constexpr std::string_view BeginnerLoses = "12121232";
// 42 drops that fill the board without a four, whoever begins.
inline constexpr std::string_view DrawnGame = "643426421252361677317153414534371522655677";
// 41 drops without a four; the 42nd, by the player who did not begin, makes one.
inline constexpr std::string_view WonByLastDisc = "672472556214263117215631561535627373344744";

inline void Play(TGame& game, std::string_view columns)
{
    for (const char column : columns)
        game.Drop(column - '0');
}

// A game with the default players, its effects recorded, and the player
// who begins the next game chosen by the test.
class GameFixture : public testing::Test {
protected:
    GameFixture() { game.InstallDefaultPlayers(); }

    void StartSeries(bool tournament = false, int games = 0)
    {
        game.Tournament = tournament;
        game.TournamentGames = games;
        game.StartSeries();
    }

    RecordingEffects effects;
    int first = 1;  // the player who begins the next game
    TGame game{effects, [this] { return first - 1; }};
};
