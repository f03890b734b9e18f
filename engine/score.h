#pragma once

#include "engine/position.h"

namespace engine {

// Scores are from the view of the player to move: positive when it wins,
// larger the sooner; negative when it loses, smaller the sooner; 0 a draw.
// A win with the mover's k-th disc from now scores 22 - (moves + 2k) / 2
// rounded down, so a score and the move count give the move that ends it.
inline constexpr int MinScore = -Cells / 2 + 3;
inline constexpr int MaxScore = (Cells + 1) / 2 - 3;

// The score of winning with the next disc.
constexpr int WinNowScore(int moves) { return (Cells + 1 - moves) / 2; }
// The best the mover can still get once it cannot win at once.
constexpr int UpperBound(int moves) { return (Cells - 1 - moves) / 2; }
// The worst it can get once it does not lose at once.
constexpr int LowerBound(int moves) { return -(Cells - 2 - moves) / 2; }
// The score of losing to the opponent's next disc.
constexpr int LoseNowScore(int moves) { return -(Cells - moves) / 2; }

// The number of discs on the board after the disc that ends the game, for
// a non-zero score of a position with `moves` discs.
constexpr int EndMove(int score, int moves) {
    // The winner's discs land on moves of its parity.
    const bool moverWins = score > 0;
    const int winnerParity = moverWins ? (moves + 1) % 2 : moves % 2;
    const int s = moverWins ? score : -score;
    return winnerParity == 0 ? Cells + 2 - 2 * s : Cells + 1 - 2 * s;
}

}  // namespace engine
