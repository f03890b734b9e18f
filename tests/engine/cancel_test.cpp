#include "engine/engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using engine::Position;

// A position the solver needs many seconds for without a book.
const char* const Slow = "44";

TEST(EngineCancel, StopsARunningSearchAndLeavesTheEngineReady) {
    engine::Engine engine;
    auto analysis = std::async(std::launch::async, [&] { return engine.Analyse(Position::FromMoves(Slow)); });
    // Cancel only once the search has surely begun.
    while (engine.Searching() == false) std::this_thread::yield();
    engine.Cancel();
    EXPECT_EQ(analysis.get(), std::nullopt);

    // The next search runs to the end and is exact.
    const std::optional<engine::Analysis> next = engine.Analyse(Position::FromMoves("444444333333222222"));
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, *engine::Engine().Analyse(Position::FromMoves("444444333333222222")));
}

TEST(EngineCancel, StopsASearchAskedForBeforeItAndNoLaterOne) {
    engine::Engine engine;
    const std::uint64_t asked = engine.CancelMark();
    engine.Cancel();  // after asking, before the search begins
    EXPECT_EQ(engine.Analyse(Position::FromMoves(Slow), asked), std::nullopt);
    engine::Random random(1);
    EXPECT_EQ(engine.Choose(Position::FromMoves(Slow), engine::Level::Master, random, asked), std::nullopt);
    // A search asked for after the cancel runs.
    const Position late = Position::FromMoves("444444333333222222");
    EXPECT_TRUE(engine.Analyse(late, engine.CancelMark()));
}

TEST(EngineCancel, ASecondCallerWaitsForTheFirst) {
    engine::Engine engine;
    const Position position = Position::FromMoves("4444443333332222");
    auto first = std::async(std::launch::async, [&] { return engine.Analyse(position); });
    auto second = std::async(std::launch::async, [&] { return engine.Analyse(position); });
    EXPECT_EQ(first.get(), second.get());
}

}  // namespace
