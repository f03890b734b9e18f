#include "engine/levels.h"

#include "engine/score.h"

#include <array>
#include <bit>
#include <vector>

namespace engine {

namespace {

struct Style {
    int lookAhead;        // discs, its own first
    double careless;      // chance of a move with no thought at all
    double noise;         // spread of its judgement
    int exactFromMoves;   // plays exactly from this many discs on
};

Style StyleOf(Level level) {
    switch (level) {
    case Level::Easy: return {1, 0.35, 6.0, Cells + 1};
    case Level::Medium: return {3, 0.12, 3.0, Cells + 1};
    case Level::Hard: return {6, 0.03, 1.0, 18};
    case Level::Master: break;
    }
    return {8, 0.0, 0.0, 0};
}

constexpr int Won = 10000;

// The mover's prospects: cells it could still win on, against the
// opponent's, and discs in the centre column.
int Judge(const Position& position) {
    const Bits mine = position.Mine();
    const Bits theirs = position.Mine() ^ position.Occupied();
    const int threats = std::popcount(position.MyWinningCells()) - std::popcount(position.TheirWinningCells());
    const int centre = std::popcount(mine & ColumnCells(3)) - std::popcount(theirs & ColumnCells(3));
    return 4 * threats + centre;
}

int LookAhead(const Position& position, int depth, int alpha, int beta, Solver& solver) {
    solver.CheckCancel();
    if (position.CanWinNext()) return Won - position.Moves();
    const Bits safe = position.SafeMoves();
    if (safe == 0) return -(Won - position.Moves());
    if (position.Moves() >= Cells - 1) return 0;
    if (depth == 0) return Judge(position);
    int best = -2 * Won;
    for (const int column : CentreFirst) {
        const Bits cell = safe & ColumnCells(column);
        if (cell == 0) continue;
        Position next = position;
        next.PlayCell(cell);
        best = std::max(best, -LookAhead(next, depth - 1, -beta, -alpha, solver));
        alpha = std::max(alpha, best);
        if (alpha >= beta) break;
    }
    return best;
}

std::vector<int> Playable(const Position& position) {
    std::vector<int> columns;
    for (int column = 0; column < Width; ++column)
        if (position.CanPlay(column)) columns.push_back(column);
    return columns;
}

}  // namespace

int ChooseByLevel(const Position& position, Level level, Random& random, Solver& solver) {
    const Style style = StyleOf(level);
    const std::vector<int> columns = Playable(position);
    if (std::bernoulli_distribution(style.careless)(random))
        return columns[std::uniform_int_distribution<std::size_t>(0, columns.size() - 1)(random)];
    if (position.Moves() >= style.exactFromMoves) return solver.BestMove(position);

    std::normal_distribution<double> judgementError(0.0, style.noise);
    int best = columns.front();
    double bestValue = -4.0 * Won;
    for (const int column : columns) {
        double value = 0;
        if (position.IsWinningMove(column)) {
            value = Won;
        } else {
            Position next = position;
            next.Play(column);
            value = -LookAhead(next, style.lookAhead - 1, -2 * Won, 2 * Won, solver);
        }
        value += judgementError(random);
        if (value > bestValue) {
            best = column;
            bestValue = value;
        }
    }
    return best;
}

}  // namespace engine
