#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <vector>

namespace engine {

// How a disc compares with best play, for the player who dropped it.
enum class MoveClass : std::uint8_t {
    Best,        // keeps the position's best value
    Inaccuracy,  // keeps the result, but a win comes later or a loss sooner
    Mistake,     // a win given up for a draw, or a draw for a loss
    Blunder,     // a win given up for a loss
};

// The class of playing `column`, 0..6, in the position `before` is the analysis of.
MoveClass ClassifyMove(const Analysis& before, int column);

// One disc of a game, judged against the analysis of the position it was dropped in.
struct JudgedMove {
    int column = 0;      // 0..6
    int bestColumn = 0;  // 0..6, as BestColumn gives it
    MoveClass judged = MoveClass::Best;
    ColumnValue played;
    ColumnValue best;
};

// Every disc of `moves` (columns 0..6 from the empty board), given the
// analyses of the positions before them, one each, in order.
std::vector<JudgedMove> JudgeGame(const std::vector<int>& moves, const std::vector<Analysis>& before);

// A position's value for the first player, from its mover's best value:
// above 0 the first player wins, the sooner the higher (43 less the end
// move), 0 a draw, below 0 the second player wins.
int FirstPlayerHeight(const ColumnValue& moverBest, bool firstToMove);

}  // namespace engine
