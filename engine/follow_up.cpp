#include "engine/follow_up.h"

#include "engine/score.h"

#include <algorithm>

namespace engine {

namespace {

// More bottom cells to pair cost more than the bounds save.
constexpr int MaxPaired = 4;

Bits Lowest(Bits bits) { return bits & -bits; }

// Whether the follower keeps every four out of `cells`, the other player's
// discs and the cells it may still get, when that player takes each of the
// `bottoms` first and the follower answers on another of them.
bool Holds(Bits cells, Bits bottoms) {
    if (HasFour(cells & ~bottoms)) return false;
    if (bottoms == 0 || !HasFour(cells)) return true;
    for (Bits taken = bottoms; taken != 0; taken &= taken - 1) {
        const Bits rest = bottoms & ~Lowest(taken);
        bool answered = false;
        for (Bits answers = rest; answers != 0 && !answered; answers &= answers - 1)
            answered = Holds(cells & ~Lowest(answers), rest & ~Lowest(answers));
        if (!answered) return false;
    }
    return true;
}

// The same when the follower first takes one of the bottoms itself.
bool HoldsTakingOne(Bits cells, Bits bottoms) {
    for (Bits rest = bottoms; rest != 0; rest &= rest - 1)
        if (Holds(cells & ~Lowest(rest), bottoms & ~Lowest(rest))) return true;
    return false;
}

// The cells above `cell` in its column.
Bits Above(Bits cell) { return ColumnCellsOf(cell) & ~((cell << 1) - 1); }

// The mover's score when it loses no later than on move `lastMove`: the
// winner's discs land on the moves of the other parity.
int LosingBy(int lastMove, int moves) {
    const int end = (lastMove - moves) % 2 == 0 ? lastMove : lastMove - 1;
    return -(Cells / 2 + 1 - (end + 1) / 2);
}

}  // namespace

Bounds StaticBounds(const Position& position, int alpha, int beta) {
    // The rules below prove no more than a draw, or a loss by move 38 at the soonest.
    const bool wantLower = beta <= 0;
    const bool wantUpper = alpha >= -3;
    Bounds bounds{LoseNowScore(position.Moves()), WinNowScore(position.Moves())};
    const Bits mine = position.Mine();
    const Bits occupied = position.Occupied();
    const Bits theirs = mine ^ occupied;
    const Bits empty = AllCells & ~occupied;
    const Bits playable = position.Playable();
    // Nobody wins once every line of four is blocked for them.
    if (wantUpper && !HasFour(mine | empty)) bounds.upper = 0;
    if (wantLower && !HasFour(theirs | empty)) bounds.lower = 0;
    const Bits bottoms = playable & OddIndexRows;
    if (CountCells(bottoms) > MaxPaired + 1) return bounds;
    if (position.Moves() % 2 == 0) {
        // The first player is to move: the second follows up.
        if (!wantUpper || bounds.upper < 0) return bounds;
        const Bits cells = mine | (empty & EvenIndexRows) | bottoms;
        if (Holds(cells, bottoms)) {
            // It cannot win; it loses if the other completes a four on the cells it surely gets.
            bounds.upper = std::min(bounds.upper, HasFour(theirs | (empty & OddIndexRows & ~bottoms)) ? -1 : 0);
        }
        // The second wins if it follows up to a threat in row 2, 4 or 6
        // that the first cannot stop: the game ends there, so the first
        // never gets the cells above it.
        for (Bits threats = WinningCells(theirs, occupied) & OddIndexRows & ~playable; threats != 0;
             threats &= threats - 1) {
            const Bits threat = Lowest(threats);
            if (Holds(cells & ~Above(threat), bottoms))
                bounds.upper = std::min(bounds.upper, LosingBy(Cells - CountCells(Above(threat)), position.Moves()));
        }
    } else {
        // The second player is to move: it takes one of the bottoms, then follows up.
        const Bits cells = theirs | (empty & EvenIndexRows) | bottoms;
        if (wantLower && bounds.lower < 0 && HoldsTakingOne(cells, bottoms))
            bounds.lower = 0;
        if (!wantUpper || bounds.upper < 0) return bounds;
        // The first wins if it follows up everywhere but in one column
        // with an odd number of empty cells, where it takes rows 2 and 4 up
        // to a threat in row 3 or 5 that the second cannot stop.
        for (Bits threats = WinningCells(theirs, occupied) & EvenIndexRows & ~playable; threats != 0;
             threats &= threats - 1) {
            const Bits threat = Lowest(threats);
            const Bits column = ColumnCellsOf(threat);
            if ((bottoms & column) == 0) continue;
            const Bits cells = mine | (empty & ~column & EvenIndexRows) | (bottoms & ~column) |
                               (empty & column & OddIndexRows & (threat - 1));
            if (Holds(cells, bottoms & ~column))
                bounds.upper = std::min(bounds.upper, LosingBy(Cells - CountCells(Above(threat)), position.Moves()));
        }
    }
    return bounds;
}

}  // namespace engine
