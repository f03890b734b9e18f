#pragma once

#include "engine/position.h"
#include "engine/quick_wins.h"
#include "engine/score.h"
#include "engine/table.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// Thrown out of a search that was asked to stop.
struct Cancelled {};

// Exact scores by alpha-beta search with a transposition table.
class Solver {
public:
    // Known exact scores (the opening book); may be empty.
    using Known = std::function<std::optional<int>(const Position&)>;

    // Asked only for positions of at most `maxMoves` discs.
    void SetKnown(Known known, int maxMoves) {
        known_ = std::move(known);
        knownMaxMoves_ = maxMoves;
    }

    // The exact score of a position whose mover cannot have lost already.
    // Throws Cancelled when Cancel() was called during the search.
    int Solve(const Position& position);

    // The column, 0..6, that keeps the position's exact score, the one
    // nearest the centre among equals: what a full analysis would pick, at
    // the cost of one solve and a null-window test a column. The position
    // must have a free column.
    int BestMove(const Position& position);

    // Counts a node of a search of the caller's own and throws Cancelled
    // when asked to stop, so that search stops as quickly.
    void CheckCancel();

    // Makes the memory the search needs now rather than during the first
    // search, which would otherwise pay for it.
    void Prepare() {
        table_.Prepare();
        quickWins_.Prepare();
    }

    // Callable from any thread: stops the running search soon.
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    void ResetCancel() { cancelled_.store(false, std::memory_order_relaxed); }

    std::uint64_t Nodes() const { return nodes_; }

    // What the table learnt so far gives way to what comes next.
    void NextGeneration() { table_.NextGeneration(); }

private:
    // Whether the score of a position is at most `bound`.
    bool ScoreAtMost(const Position& position, int bound);
    // `myWins` and `theirWins`: the mover's and the opponent's winning cells,
    // which the caller has worked out.
    int Search(const Position& position, Bits myWins, Bits theirWins, int alpha, int beta);
    // The score of a null window that asks only whether the mover, with the
    // `safe` moves, loses to one of the opponent's next `discs` discs: a
    // lower bound when it does not, else, as the soonest loss would cost a
    // second short search for little, an upper bound at the window.
    int QuickLossScore(const Position& position, Bits safe, int discs);

    TranspositionTable table_;
    QuickWins quickWins_;
    Known known_;
    int knownMaxMoves_ = -1;
    std::atomic<bool> cancelled_{false};
    std::uint64_t nodes_ = 0;
};

}  // namespace engine
