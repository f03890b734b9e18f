#include "core/game.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace {

// 42 drops that fill the board without a four, so a game runs its full length
// and every search looks at all the windows.
constexpr std::string_view DrawnGame = "643426421252361677317153414534371522655677";

class NoEffects : public GameEffects {
public:
    void SetText(TText, const std::string&) override {}
    void SetEnabled(TSwitch, bool) override {}
    void ShowColumns(bool) override {}
    void DrawBoard() override {}
    void DrawWinMarks() override {}
};

void CheckWinMidGame(benchmark::State& state)
{
    TBoard board;
    for (int i = 0; i < 20; ++i)
        board.Drop(DrawnGame[i] - '0', static_cast<std::uint8_t>(i % 2 + 1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(board);
        benchmark::DoNotOptimize(CheckWin(board));
    }
}
BENCHMARK(CheckWinMidGame);

void WholeGameOf42Moves(benchmark::State& state)
{
    NoEffects effects;
    TGame game(effects, [] { return 0; });
    game.InstallDefaultPlayers();
    game.StartSeries();
    for (auto _ : state) {
        game.StartGame();
        for (const char column : DrawnGame)
            game.Drop(column - '0');
        benchmark::DoNotOptimize(game.Board());
    }
    const auto moves = static_cast<double>(DrawnGame.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(DrawnGame.size()));
    state.counters["per_move"] = benchmark::Counter(
        moves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(WholeGameOf42Moves);

} // namespace
