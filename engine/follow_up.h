#pragma once

#include "engine/position.h"

namespace engine {

// Bounds on a position's score known without search, as the score's own
// range when nothing is known.
struct Bounds {
    int lower;
    int upper;
};

// What the lines still open and the follow-up strategies prove. A player
// follows up by answering every disc on top of it: in a column with an
// even number of empty cells it then takes the cells of rows 2, 4 and 6
// (1 at the bottom). The bottom cells of the columns with an odd number it
// pairs as the discs come, answering a disc on one with a disc on another.
// A threat of the follower on a cell it takes wins there, and the other
// player never gets the cells above it. Only the second player can follow
// up everywhere; the first can in every column but one with an odd number
// of empty cells, up to a threat of its own in row 3 or 5 there, and may
// then also answer a disc on a bottom cell right on top of it.
//
// Working them out costs more than most nodes gain, so only the bounds that
// could cut the window (alpha, beta) are worked out.
Bounds StaticBounds(const Position& position, int alpha, int beta);
// The same, given the mover's and the opponent's winning cells.
Bounds StaticBounds(const Position& position, Bits myWins, Bits theirWins, int alpha, int beta);

}  // namespace engine
