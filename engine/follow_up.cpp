#include "engine/follow_up.h"

#include "engine/score.h"

#include <algorithm>

namespace engine {

namespace {

// More bottom cells to pair cost more than the bounds save.
constexpr int MaxPaired = 4;

Bits Lowest(Bits bits) { return bits & -bits; }

bool HoldsOffBottoms(Bits cells, Bits bottoms, Bits onTop);

// Whether the follower keeps every four out of `cells`, the other player's
// discs and the cells it may still get, when that player takes each of the
// `bottoms` first and the follower answers on another of them or, in the
// columns of `onTop`, right on top of it. That takes the cell the other
// player would get next in the column and makes the one above a bottom.
bool Holds(Bits cells, Bits bottoms, Bits onTop = 0) {
    return !HasFour(cells & ~bottoms) && HoldsOffBottoms(cells, bottoms, onTop);
}

// The same, where `cells` hold no four off the `bottoms`.
bool HoldsOffBottoms(Bits cells, Bits bottoms, Bits onTop) {
    if (bottoms == 0 || !HasFour(cells)) return true;
    for (Bits taken = bottoms; taken != 0; taken &= taken - 1) {
        const Bits bottom = Lowest(taken);
        const Bits rest = bottoms & ~bottom;
        // Once the other player holds `bottom`, a four off the rest stands
        // whichever of them the follower takes.
        bool answered = false;
        if (!HasFour(cells & ~rest))
            for (Bits answers = rest; answers != 0 && !answered; answers &= answers - 1)
                answered = HoldsOffBottoms(cells & ~Lowest(answers), rest & ~Lowest(answers), onTop);
        const Bits top = bottom << 1 & AllCells;
        if (!answered && (bottom & onTop) != 0 && top != 0) {
            const Bits next = top << 1 & AllCells;
            answered = Holds((cells & ~top) | next, rest | next, onTop);
        }
        if (!answered) return false;
    }
    return true;
}

// Whether the follower, playing one of the `playable` cells first, then
// keeps every four out of `cells` as `Holds` does, answering on top in the
// columns of `free`. A first disc on a bottom leaves the others to pair; one
// elsewhere, which must be in `free`, makes the cell above it a bottom.
bool HoldsAfterOne(Bits cells, Bits playable, Bits free) {
    const Bits bottoms = playable & OddIndexRows;
    // A four off the bottom cells stands whichever of them comes first.
    if (!HasFour(cells & ~bottoms))
        for (Bits rest = bottoms; rest != 0; rest &= rest - 1)
            if (HoldsOffBottoms(cells & ~Lowest(rest), bottoms & ~Lowest(rest), free)) return true;
    for (Bits rest = playable & EvenIndexRows & free; rest != 0; rest &= rest - 1) {
        const Bits cell = Lowest(rest);
        const Bits above = cell << 1 & AllCells;
        if (Holds((cells & ~cell) | above, bottoms | above, free)) return true;
    }
    return false;
}

// The whole columns of any of `cells`.
Bits ColumnsOf(Bits cells) {
    Bits columns = 0;
    for (; cells != 0; cells &= cells - 1) columns |= ColumnCellsOf(Lowest(cells));
    return columns;
}

// The cells above any of `threats` in their columns. The follower takes a
// threat in the rows its follow-up takes before anyone can play above it,
// and wins there, so the other player never gets those cells.
Bits AboveAll(Bits threats) {
    Bits above = 0;
    for (; threats != 0; threats &= threats - 1) {
        const Bits threat = Lowest(threats);
        above |= ColumnCellsOf(threat) & ~((threat << 1) - 1);
    }
    return above;
}

// The mover's score when it loses no later than on move `lastMove`: the
// winner's discs land on the moves of the other parity.
int LosingBy(int lastMove, int moves) {
    const int end = (lastMove - moves) % 2 == 0 ? lastMove : lastMove - 1;
    return -(Cells / 2 + 1 - (end + 1) / 2);
}

}  // namespace

Bounds StaticBounds(const Position& position, int alpha, int beta) {
    return StaticBounds(position, position.MyWinningCells(), position.TheirWinningCells(), alpha, beta);
}

Bounds StaticBounds(const Position& position, Bits myWins, Bits theirWins, int alpha, int beta) {
    const int moves = position.Moves();
    Bounds bounds{LoseNowScore(moves), WinNowScore(moves)};
    const Bits mine = position.Mine();
    const Bits occupied = position.Occupied();
    const Bits theirs = mine ^ occupied;
    const Bits empty = AllCells & ~occupied;
    const Bits playable = position.Playable();
    // Nobody wins once every line of four is blocked for them.
    if (alpha >= 0 && !HasFour(mine | empty)) bounds.upper = 0;
    if (beta <= 0 && !HasFour(theirs | empty)) bounds.lower = 0;
    const Bits bottoms = playable & OddIndexRows;
    if (CountCells(bottoms) > MaxPaired + 1) return bounds;
    // The rules below prove no more than a draw or a loss by move 38 at the
    // soonest, or, for the second player to move, a win by then.
    if (moves % 2 == 0) {
        // The first player is to move: the second follows up, and wins if it
        // has a threat in rows 2, 4 or 6 the first cannot stop.
        if (alpha < -3 || bounds.upper < 0) return bounds;
        const Bits above = AboveAll(theirWins & OddIndexRows & ~playable);
        if (Holds((mine | (empty & EvenIndexRows) | bottoms) & ~above, bottoms)) {
            // Without a threat it cannot win, and it loses if the other
            // completes a four on the cells it surely gets.
            const int bound = above != 0 ? LosingBy(Cells - CountCells(above), moves)
                              : HasFour(theirs | (empty & OddIndexRows & ~bottoms)) ? -1
                                                                                    : 0;
            bounds.upper = std::min(bounds.upper, bound);
        }
        return bounds;
    }
    // The second player is to move: it plays one disc, then follows up,
    // winning at a threat of its own in rows 2, 4 or 6. Out of the columns
    // of those threats, whose rows must stay as they are, the disc may go on
    // any cell and the answers on top.
    const Bits myThreats = myWins & OddIndexRows & ~playable;
    const Bits myAbove = AboveAll(myThreats);
    const int sure = myThreats != 0 ? -LosingBy(Cells - CountCells(myAbove), moves + 1) : 0;
    if (beta <= sure && bounds.lower < sure) {
        const Bits cells = (theirs | (empty & EvenIndexRows) | bottoms) & ~myAbove;
        if (HoldsAfterOne(cells, playable, AllCells & ~ColumnsOf(myThreats))) bounds.lower = sure;
    }
    // The first player follows up everywhere but in one column with an odd
    // number of empty cells, where it takes rows 2 and 4 up to a threat in
    // row 3 or 5, and wins there if the second cannot stop it.
    if (alpha < -2 || bounds.upper < 0) return bounds;
    const Bits threats = theirWins & ~playable;
    const Bits otherAbove = AboveAll(threats & OddIndexRows);
    // Answering on top in the column of a threat in row 2, 4 or 6 would
    // shift the rows taken there and could lose the threat.
    const Bits free = AllCells & ~ColumnsOf(threats & OddIndexRows);
    for (Bits rest = threats & EvenIndexRows; rest != 0; rest &= rest - 1) {
        const Bits threat = Lowest(rest);
        const Bits column = ColumnCellsOf(threat);
        if ((bottoms & column) == 0) continue;
        const Bits above = (otherAbove & ~column) | AboveAll(threat);
        const Bits cells = (mine | (empty & ~column & EvenIndexRows) | (bottoms & ~column) |
                            (empty & column & OddIndexRows & (threat - 1))) & ~above;
        if (Holds(cells, bottoms & ~column, free))
            bounds.upper = std::min(bounds.upper, LosingBy(Cells - CountCells(above), moves));
    }
    return bounds;
}

}  // namespace engine
