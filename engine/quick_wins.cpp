/*
 * Within and Search call each other: Within looks an answer up and on a miss asks Search, which
 * tries the mover's safe discs against the opponent's safe replies, one disc fewer each round,
 * down to 2.
 */
#include "engine/quick_wins.h"

namespace engine {

int QuickWins::Soonest(const Position& position, int discs) {
    // Mostly none wins, which the widest search alone tells.
    if (!Within(position, discs)) return discs + 1;
    int soonest = 2;
    while (soonest < discs && !Within(position, soonest)) ++soonest;
    return soonest;
}

bool QuickWins::Within(const Position& position, int discs) {
    Prepare();
    const std::uint64_t key = position.Key();
    // Depths 2, 3 and 4 end in bits 2, 3 and 0, so the deeper calls of Search leave the slot
    // behind `answer` alone.
    const std::size_t slot = ((key * 0x9E3779B97F4A7C15ull) >> (64 - Log2Size) & ~std::size_t{3}) | (discs & 3);
    std::uint64_t& answer = (*answers_)[slot];
    if (answer >> 2 == key && (answer & 2) != 0) return (answer & 1) != 0;
    const bool wins = Search(position, discs);
    answer = key << 2 | 2 | (wins ? 1 : 0);
    return wins;
}

bool QuickWins::Search(const Position& position, int discs) {
    for (Bits moves = position.SafeMoves(); moves != 0; moves &= moves - 1) {
        Position next = position;
        next.PlayCell(moves & -moves);
        const Bits replies = next.SafeMoves();
        // Without a safe reply the opponent cannot keep the mover's next disc from winning.
        if (replies == 0) {
            if (next.Moves() < Cells) return true;
            continue;  // a full board: a draw
        }
        if (discs == 2) continue;
        bool all = true;
        for (Bits rest = replies; rest != 0 && all; rest &= rest - 1) {
            Position after = next;
            after.PlayCell(rest & -rest);
            all = Within(after, discs - 1);
        }
        if (all) return true;
    }
    return false;
}

}  // namespace engine
