#include "engine/move_class.h"

#include <cstddef>

namespace engine {

namespace {

// Wins above draws above losses; the number of a full column is never asked for.
int Outcome(ColumnValue::Kind kind)
{
    switch (kind) {
    case ColumnValue::Kind::Win:
        return 2;
    case ColumnValue::Kind::Draw:
        return 1;
    case ColumnValue::Kind::Loss:
    case ColumnValue::Kind::Full:
        break;
    }
    return 0;
}

}  // namespace

MoveClass ClassifyMove(const Analysis& before, int column)
{
    const ColumnValue best = before[BestColumn(before)];
    const ColumnValue played = before[column];
    if (played == best)
        return MoveClass::Best;
    const int lost = Outcome(best.kind) - Outcome(played.kind);
    if (lost == 0)
        return MoveClass::Inaccuracy;
    return lost == 1 ? MoveClass::Mistake : MoveClass::Blunder;
}

std::vector<JudgedMove> JudgeGame(const std::vector<int>& moves, const std::vector<Analysis>& before)
{
    std::vector<JudgedMove> judged;
    for (std::size_t n = 0; n < moves.size() && n < before.size(); ++n) {
        const int bestColumn = BestColumn(before[n]);
        judged.push_back({.column = moves[n],
                          .bestColumn = bestColumn,
                          .judged = ClassifyMove(before[n], moves[n]),
                          .played = before[n][moves[n]],
                          .best = before[n][bestColumn]});
    }
    return judged;
}

int FirstPlayerHeight(const ColumnValue& moverBest, bool firstToMove)
{
    const int sign = firstToMove ? 1 : -1;
    switch (moverBest.kind) {
    case ColumnValue::Kind::Win:
        return sign * (43 - moverBest.endMove);
    case ColumnValue::Kind::Loss:
        return -sign * (43 - moverBest.endMove);
    case ColumnValue::Kind::Draw:
    case ColumnValue::Kind::Full:
        break;
    }
    return 0;
}

}  // namespace engine
