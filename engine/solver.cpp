#include "engine/solver.h"

#include "engine/follow_up.h"

#include <array>

namespace engine {

namespace {

// Mirror images of a position meet often early in the game; later they are
// too rare to be worth the mirrored key.
constexpr int MirroredBelow = 16;

std::uint64_t TableKey(const Position& position) {
    return position.Moves() < MirroredBelow ? position.SymmetricKey() : position.Key();
}

struct Candidate {
    Bits wins;  // the mover's winning cells after the move
    int column;
    int order;
};

// The safe moves, best-looking first: the proven best move of an earlier
// search, then the moves that leave the most cells to win on. A cell right
// above one of the opponent's does not count, as the opponent gets there
// first, and a move right under one of the mover's own counts one less, as
// it lets the opponent block that cell. None, and -1, when one of the moves
// leaves the opponent no safe reply, as it wins with the mover's next disc,
// which no other move beats.
int OrderMoves(const Position& position, Bits safe, Bits myWins, Bits theirWins, int hint,
               std::array<Candidate, Width>& out) {
    int count = 0;
    for (const int column : CentreFirst) {
        const Bits cell = safe & ColumnCells(column);
        if (cell == 0) continue;
        const Bits wins = WinningCells(position.Mine() | cell, position.Occupied() | cell);
        const Bits after = ((position.Occupied() | cell) + BottomRow) & AllCells;
        if (Position::SafeMoves(after, wins) == 0) return -1;
        const int order =
            column == hint ? 1000 : CountCells(wins & ~(theirWins << 1)) - ((cell << 1 & myWins) != 0 ? 1 : 0);
        int i = count++;
        for (; i > 0 && out[i - 1].order < order; --i) out[i] = out[i - 1];
        out[i] = {wins, column, order};
    }
    return count;
}

// Moves the candidate in `column`, if it comes after `to`, to `to`.
void Promote(std::array<Candidate, Width>& candidates, int to, int count, int column) {
    for (int i = to + 1; i < count; ++i) {
        if (candidates[i].column != column) continue;
        const Candidate promoted = candidates[i];
        for (; i > to; --i) candidates[i] = candidates[i - 1];
        candidates[to] = promoted;
        return;
    }
}

// A column of the board as the table keeps it for a position whose key is
// `mirrored`, and back; -1, no move, stays.
int Oriented(int column, bool mirrored) { return column < 0 || !mirrored ? column : Width - 1 - column; }

// The score a search of the window (alpha, beta) returns at once, when
// bounds on it cut the window or meet.
std::optional<int> Settled(int lower, int upper, int alpha, int beta) {
    if (lower >= beta || lower == upper) return lower;
    if (upper <= alpha) return upper;
    return std::nullopt;
}

// Deeper, the short search costs more than the table saves. Asked whether
// the mover escapes a loss, it stops at the first escape, which pays one
// disc further once the board is two-thirds full.
constexpr int MaxQuickDiscs = 3;
constexpr int MaxQuickLossDiscs = 4;
constexpr int QuickLossDiscsFrom = 28;

}  // namespace

void Solver::CheckCancel() {
    if ((++nodes_ & 1023) == 0 && cancelled_.load(std::memory_order_relaxed)) throw Cancelled{};
}

int Solver::Search(const Position& position, Bits myWins, Bits theirWins, int alpha, int beta) {
    CheckCancel();
    const int moves = position.Moves();
    if (moves <= knownMaxMoves_) {
        if (const std::optional<int> score = known_(position)) return *score;
    }
    const Bits safe = position.SafeMoves(theirWins);
    if (safe == 0) return LoseNowScore(moves);
    if (moves >= Cells - 2) return 0;
    // One move left: its value is the position's, with no table work.
    if ((safe & (safe - 1)) == 0) {
        Position next = position;
        next.PlayCell(safe);
        return -Search(next, theirWins & ~safe, next.TheirWinningCells(), -beta, -alpha);
    }

    int lower = LowerBound(moves);
    int upper = UpperBound(moves);
    if (const std::optional<int> score = Settled(lower, upper, alpha, beta)) return *score;
    // Where the window asks only whether the game ends within a player's
    // next few discs, a short search answers. A win with the mover's k-th
    // disc from now scores UpperBound(moves + 2 * (k - 2)); a loss to the
    // opponent's k-th, LowerBound(moves + 2 * (k - 2)).
    const int maxDiscs = moves >= QuickLossDiscsFrom ? MaxQuickLossDiscs : MaxQuickDiscs;
    for (int discs = 2; discs <= maxDiscs; ++discs) {
        if (discs <= MaxQuickDiscs && alpha >= UpperBound(moves + 2 * (discs - 1)))
            return UpperBound(moves + 2 * (quickWins_.Soonest(position, discs) - 2));
        if (beta <= LowerBound(moves + 2 * (discs - 1))) return QuickLossScore(position, safe, discs);
    }
    const std::uint64_t tableKey = TableKey(position);
    const bool mirrored = tableKey != position.Key();
    const TranspositionTable::Entry entry = table_.Find(tableKey);
    lower = std::max(lower, entry.lower);
    upper = std::min(upper, entry.upper);
    if (const std::optional<int> score = Settled(lower, upper, alpha, beta)) return *score;
    // The dearer bounds last, where the table has not settled it.
    const Bounds known = StaticBounds(position, myWins, theirWins, alpha, beta);
    lower = std::max(lower, known.lower);
    upper = std::min(upper, known.upper);
    if (const std::optional<int> score = Settled(lower, upper, alpha, beta)) return *score;
    alpha = std::max(alpha, lower);
    beta = std::min(beta, upper);

    // A child already known to be bad enough for the opponent cuts at once.
    // With ten cells or fewer left, the probes cost more than they save.
    if (moves < Cells - 10) {
        for (Bits rest = safe; rest != 0; rest &= rest - 1) {
            Position next = position;
            next.PlayCell(rest & -rest);
            const TranspositionTable::Entry child = table_.Find(TableKey(next));
            if (-child.upper >= beta) return -child.upper;
        }
    }

    std::array<Candidate, Width> candidates;
    const int count = OrderMoves(position, safe, myWins, theirWins, Oriented(entry.move, mirrored), candidates);
    if (count < 0) return UpperBound(moves);

    const int alphaIn = alpha;
    int best = LowerBound(moves) - 1;
    int bestMove = -1;
    for (int i = 0; i < count; ++i) {
        const Bits cell = safe & ColumnCells(candidates[i].column);
        Position next = position;
        next.PlayCell(cell);
        const int score = -Search(next, theirWins & ~cell, candidates[i].wins, -beta, -alpha);
        if (score > best) {
            best = score;
            bestMove = candidates[i].column;
        }
        if (score >= beta) break;
        alpha = std::max(alpha, score);
        // Where the opponent refuted this move is often where the mover
        // should play: that column goes next.
        if (i + 2 < count) {
            const std::uint64_t childKey = TableKey(next);
            const int refutation = Oriented(table_.Find(childKey).move, childKey != next.Key());
            if (refutation >= 0) Promote(candidates, i + 1, count, refutation);
        }
    }
    const int storedMove = Oriented(bestMove, mirrored);
    if (best >= beta)
        table_.Store(tableKey, moves, std::max(best, entry.lower), std::min(upper, entry.upper), storedMove);
    else if (best <= alphaIn)
        table_.Store(tableKey, moves, entry.lower, std::min(best, entry.upper), entry.move);
    else
        table_.Store(tableKey, moves, best, best, storedMove);
    return best;
}

int Solver::QuickLossScore(const Position& position, Bits safe, int discs) {
    const int moves = position.Moves();
    // The centre first: there the mover most often escapes.
    for (const int column : CentreFirst) {
        const Bits cell = safe & ColumnCells(column);
        if (cell == 0) continue;
        Position next = position;
        next.PlayCell(cell);
        if (!quickWins_.Within(next, discs)) return LowerBound(moves + 2 * (discs - 1));
    }
    return LowerBound(moves + 2 * (discs - 2));
}

int Solver::Solve(const Position& position) {
    const int moves = position.Moves();
    if (position.CanWinNext()) return WinNowScore(moves);
    if (moves >= Cells) return 0;
    int low = LoseNowScore(moves);
    int high = WinNowScore(moves);
    // Null windows close the range, one move at a time from the draw
    // outwards. Games between good players end late, so the value is seldom
    // far from the draw, and the tests near it are the cheap ones. The first
    // asks whether the mover wins; with the second player to move, whether
    // the first wins with its last disc, which the follow-up bounds often
    // prove where the first's draw would take a search. A second player who
    // cannot lose while more than half the board is empty mostly wins before
    // the last move, which the next test then asks.
    int probe = moves % 2 == 1 && low <= -1 ? -1 : 0;
    while (low < high) {
        const int score = Search(position, position.MyWinningCells(), position.TheirWinningCells(), probe, probe + 1);
        const bool secondCannotLose = probe == -1 && score == 0;
        if (score <= probe)
            high = score;
        else
            low = score;
        probe = low < 0 && high > 0 ? 0 : high <= 0 ? high - 1 : low;
        if (secondCannotLose && moves < Cells / 2 && high > 2) probe = 1;
    }
    return low;
}

bool Solver::ScoreAtMost(const Position& position, int bound) {
    const int moves = position.Moves();
    if (position.CanWinNext()) return WinNowScore(moves) <= bound;
    if (moves >= Cells) return 0 <= bound;
    return Search(position, position.MyWinningCells(), position.TheirWinningCells(), bound, bound + 1) <= bound;
}

int Solver::BestMove(const Position& position) {
    NextGeneration();
    for (const int column : CentreFirst)
        if (position.CanPlay(column) && position.IsWinningMove(column)) return column;
    const int score = Solve(position);
    int last = -1;
    for (const int column : CentreFirst) {
        if (!position.CanPlay(column)) continue;
        Position next = position;
        next.Play(column);
        if (ScoreAtMost(next, -score)) return column;
        last = column;
    }
    return last;  // not reached: some column keeps the score
}

}  // namespace engine
