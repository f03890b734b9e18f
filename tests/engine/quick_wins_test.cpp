#include "engine/quick_wins.h"
#include "engine/random_line.h"
#include "reference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The soonest of the mover's next discs that wins, by the plain search.
int ReferenceSoonest(const std::string& line, int discs) {
    reference::Board board = reference::FromMoves(line);
    for (int soonest = 2; soonest <= discs; ++soonest)
        if (reference::WinsWithin(board, soonest)) return soonest;
    return discs + 1;
}

TEST(QuickWins, AgreeWithAPlainSearchAndKeepTheirAnswers) {
    std::mt19937 random(11);
    std::vector<std::string> lines;
    while (lines.size() < 600) {
        const std::string line = engine::RandomLine(random, 16 + static_cast<int>(lines.size()) % 25);
        if (!engine::Position::FromMoves(line).CanWinNext()) lines.push_back(line);
    }
    engine::QuickWins quick;
    std::array<int, 6> found{};  // by the soonest winning disc, 5 for none
    // Twice, so that the second round answers from what the first kept.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& line : lines) {
            // Every depth, in one object: each keeps answers of its own.
            for (const int discs : {2, 3, 4}) {
                const int soonest = quick.Soonest(engine::Position::FromMoves(line), discs);
                ASSERT_EQ(soonest, ReferenceSoonest(line, discs)) << line << " within " << discs;
                if (discs == 4) ++found[soonest];
            }
        }
    }
    // Wins with the second, third and fourth disc all came up.
    EXPECT_GT(found[2], 20);
    EXPECT_GT(found[3], 10);
    EXPECT_GT(found[4], 10);
}

}  // namespace
