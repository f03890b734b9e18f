#pragma once

// A plain game-tree search of its own, sharing nothing with the engine: a
// board of 42 cells, a scan for fours, alpha-beta over every column. Slow,
// and obviously right; the engine is checked against it.

#include <array>
#include <string>

namespace reference {

struct Board {
    std::array<std::array<int, 6>, 7> cells{};  // [column][row], 0 empty, 1 first player, 2 second
    std::array<int, 7> heights{};
    int moves = 0;

    int Mover() const { return moves % 2 + 1; }
    bool Play(int column);  // false when full
    void Undo(int column);
    bool FourThrough(int column, int row) const;
};

Board FromMoves(const std::string& digits);

// The value of playing each column for the player to move, in the engine
// tool's notation: "x", "0", "+N", "-N".
std::array<std::string, 7> Values(Board board);

// Whether the player to move wins with one of its next `discs` discs,
// whatever the opponent does.
bool WinsWithin(Board& board, int discs);

}  // namespace reference
