// The engine with its books against the solver alone, at every number of
// discs. Searching the first discs without the book takes seconds, so this
// runs in the optimised builds only.
#include "engine/early_book.h"
#include "engine/engine.h"
#include "engine/random_line.h"
#include "engine/solver.h"
#include "tests/engine/program_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Position;

std::string Mirrored(std::string line) {
    for (char& digit : line) digit = static_cast<char>('8' - (digit - '0'));
    return line;
}

TEST(EarlyBookAgainstTheSolver, AgreesAtEveryNumberOfDiscsMirrorImagesIncluded) {
    engine::Engine booked(engine::FindBook(ProgramDir()), engine::FindEarlyBook(ProgramDir()));
    engine::Engine plain;
    const engine::EarlyBook book = engine::EarlyBook::Load(engine::FindEarlyBook(ProgramDir()));
    ASSERT_TRUE(book.Complete());
    std::mt19937 random(2027);
    for (int discs = 0; discs <= 41; ++discs) {
        const std::string line = engine::RandomLine(random, discs);
        const Position position = Position::FromMoves(line);
        const engine::Analysis analysis = *booked.Analyse(position);
        engine::Analysis mirrored = *booked.Analyse(Position::FromMoves(Mirrored(line)));
        std::reverse(mirrored.begin(), mirrored.end());
        EXPECT_EQ(mirrored, analysis) << line;
        // Below six discs the plain search of seven columns takes a minute; the position's own score, seconds.
        if (discs >= 6) {
            EXPECT_EQ(analysis, *plain.Analyse(position)) << line;
        } else {
            engine::Solver solver;
            EXPECT_EQ(book.Find(position), solver.Solve(position)) << line;
        }
    }
}

}  // namespace
