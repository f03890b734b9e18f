#pragma once

#include "engine/engine.h"
#include "engine/solver.h"

namespace engine {

// The column, 0..6, that a level below the master plays. The lower levels
// look a few discs ahead with a rough judgement of the board and now and
// then play carelessly, as people do; the hard level plays exactly once
// the board is full enough for the search to be quick.
int ChooseByLevel(const Position& position, Level level, Random& random, Solver& solver);

}  // namespace engine
