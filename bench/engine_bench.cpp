// The engine's figures: analysis time by number of discs, the master's
// time in play, strength between the levels, memory, and the empty board
// proved without the book. Prints tables; asserts nothing.
//   engine_bench [rows[=FROM]|book|play|strength|empty]...   (all when none is named)
// rows=FROM starts the analysis table at FROM discs instead of 0 and leaves
// out the book's table, which `book` prints alone.
#include "engine/engine.h"
#include "engine/random_line.h"
#include "engine/solver.h"
#include "tests/engine/program_dir.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Summary {
    double mean;
    double p95;
    double max;
};

Summary Summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    return {mean, times[std::min(times.size() - 1, times.size() * 95 / 100)], times.back()};
}

std::string Book() { return engine::FindBook(ProgramDir()); }
std::string EarlyBook() { return engine::FindEarlyBook(ProgramDir()); }

// Left-aligned in `width` characters; printf's padding counts the bytes of
// the Polish letters twice.
std::string Padded(std::string_view text, std::size_t width) {
    std::size_t characters = 0;
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++characters;
    return std::string(text) + std::string(width > characters ? width - characters : 0, ' ');
}

// Every position of `discs` discs, mirror images apart.
std::vector<engine::Position> AllPositions(int discs) {
    std::vector<engine::Position> layer{engine::Position{}};
    for (int d = 0; d < discs; ++d) {
        std::vector<engine::Position> next;
        for (const engine::Position& position : layer)
            for (int column = 0; column < engine::Width; ++column) {
                if (!position.CanPlay(column) || position.IsWinningMove(column)) continue;
                engine::Position child = position;
                child.Play(column);
                if (std::none_of(next.begin(), next.end(), [&](const auto& p) { return p.Key() == child.Key(); }))
                    next.push_back(child);
            }
        layer = std::move(next);
    }
    return layer;
}

// The benchmark's positions of a number of discs: every one up to 3 discs,
// else 300 from seeded random play that stops before a four.
std::vector<engine::Position> RowPositions(int discs) {
    if (discs <= 3) return AllPositions(discs);
    std::mt19937 random(1000 + discs);
    std::vector<engine::Position> positions;
    for (int i = 0; i < 300; ++i) positions.push_back(engine::Position::FromMoves(engine::RandomLine(random, discs)));
    return positions;
}

// An engine that has read its books and made its table, untimed; the time
// that took is added to `firstUses`.
std::unique_ptr<engine::Engine> ReadyEngine(std::vector<double>& firstUses) {
    auto engine = std::make_unique<engine::Engine>(Book(), EarlyBook());
    const Clock::time_point first = Clock::now();
    engine->Analyse(engine::Position::FromMoves("444444333333222222"));
    firstUses.push_back(MillisecondsSince(first));
    return engine;
}

// Seven-column analysis, and the master's choice (which is also the hint),
// of the same positions, by number of discs; each row with engines of its own.
void Rows(int from) {
    std::printf("\nAnalysis of all seven columns, and the master's choice (also the hint), ms\n");
    std::printf("%6s %6s %9s %9s %9s   %9s %9s %9s\n", "discs", "count", "mean", "p95", "max", "mean", "p95", "max");
    std::vector<double> firstUses;
    Summary worstAnalysis{0, 0, 0};
    Summary worstChoice{0, 0, 0};
    for (int discs = from; discs <= 41; ++discs) {
        const std::vector<engine::Position> positions = RowPositions(discs);
        const std::unique_ptr<engine::Engine> analyser = ReadyEngine(firstUses);
        const std::unique_ptr<engine::Engine> chooser = ReadyEngine(firstUses);
        engine::Random random(discs);
        std::vector<double> analyses;
        std::vector<double> choices;
        for (const engine::Position& position : positions) {
            Clock::time_point start = Clock::now();
            analyser->Analyse(position);
            analyses.push_back(MillisecondsSince(start));
            start = Clock::now();
            chooser->Choose(position, engine::Level::Master, random);
            choices.push_back(MillisecondsSince(start));
        }
        const Summary a = Summarise(analyses);
        const Summary c = Summarise(choices);
        std::printf("%6d %6zu %9.3f %9.3f %9.3f   %9.3f %9.3f %9.3f\n", discs, positions.size(), a.mean, a.p95,
                    a.max, c.mean, c.p95, c.max);
        std::fflush(stdout);
        worstAnalysis = {std::max(worstAnalysis.mean, a.mean), std::max(worstAnalysis.p95, a.p95),
                         std::max(worstAnalysis.max, a.max)};
        worstChoice = {std::max(worstChoice.mean, c.mean), std::max(worstChoice.p95, c.p95),
                       std::max(worstChoice.max, c.max)};
    }
    std::printf("Worst row: analysis p95 %.1f ms, max %.1f ms (goal 100 ms and 1 s); "
                "the master p95 %.1f ms, max %.1f ms (goal 50 ms and 500 ms)\n",
                worstAnalysis.p95, worstAnalysis.max, worstChoice.p95, worstChoice.max);
    const Summary s = Summarise(firstUses);
    std::printf("An engine's first use, reading the books and making the table: mean %.1f ms, max %.1f ms\n", s.mean,
                s.max);
}

// Below 10 discs the book answers the positions on the master's own lines:
// the master's choice there, after seeded random replies, by number of discs.
void BookRows() {
    std::printf("\nThe master's choice on its own lines, from the book (ms)\n");
    std::printf("%6s %6s %10s %10s %10s\n", "discs", "count", "mean", "p95", "max");
    engine::Engine engine(Book(), EarlyBook());
    engine::Random random(99);
    engine::Position warm;
    engine.Choose(warm, engine::Level::Master, random);  // reads the book
    for (int discs = 0; discs < 10; ++discs) {
        std::vector<double> times;
        for (int i = 0; i < 100; ++i) {
            engine::Position position;
            while (position.Moves() < discs) {
                int column = 0;
                if (position.Moves() % 2 == discs % 2) {
                    column = *engine.Choose(position, engine::Level::Master, random);
                } else {
                    do column = std::uniform_int_distribution<int>(0, engine::Width - 1)(random);
                    while (!position.CanPlay(column));
                }
                if (position.IsWinningMove(column)) break;
                position.Play(column);
            }
            if (position.Moves() < discs) continue;
            const Clock::time_point start = Clock::now();
            engine.Choose(position, engine::Level::Master, random);
            times.push_back(MillisecondsSince(start));
        }
        const Summary s = Summarise(times);
        std::printf("%6d %6zu %10.3f %10.3f %10.3f\n", discs, times.size(), s.mean, s.p95, s.max);
        std::fflush(stdout);
    }
}

// One game; the master's thinking times are added to `times`. Returns
// 1 when the first player wins, 2 the second, 0 a draw.
int PlayGame(engine::Engine& engine, const std::array<std::optional<engine::Level>, 2>& players,
             engine::Random& random, std::vector<double>* masterTimes) {
    engine::Position position;
    while (position.Moves() < engine::Cells) {
        const std::optional<engine::Level> level = players[position.Moves() % 2];
        int column = 0;
        const Clock::time_point start = Clock::now();
        if (level) {
            column = *engine.Choose(position, *level, random);
        } else {
            std::vector<int> free;
            for (int c = 0; c < engine::Width; ++c)
                if (position.CanPlay(c)) free.push_back(c);
            column = free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(random)];
        }
        if (level == engine::Level::Master && masterTimes) masterTimes->push_back(MillisecondsSince(start));
        if (position.IsWinningMove(column)) return position.Moves() % 2 + 1;
        position.Play(column);
    }
    return 0;
}

// The master against every level and against random play, as either colour.
// A new engine each game, as after a start of the program: its first move
// reads the book and finds the table empty.
void Play() {
    std::printf("\nThe master's time per move in play (ms)\n");
    std::printf("%-10s %6s %10s %10s %10s\n", "against", "moves", "mean", "p95", "max");
    std::vector<double> all;
    const std::vector<std::pair<const char*, std::optional<engine::Level>>> opponents{
        {"random", std::nullopt}, {"łatwy", engine::Level::Easy}, {"średni", engine::Level::Medium},
        {"trudny", engine::Level::Hard}, {"mistrz", engine::Level::Master}};
    for (const auto& [name, level] : opponents) {
        std::vector<double> times;
        for (int game = 0; game < 100; ++game) {
            engine::Engine engine(Book(), EarlyBook());
            engine::Random random(game);
            std::array<std::optional<engine::Level>, 2> players{engine::Level::Master, level};
            if (game % 2 == 1) std::swap(players[0], players[1]);
            PlayGame(engine, players, random, &times);
        }
        const Summary s = Summarise(times);
        std::printf("%s %6zu %10.3f %10.3f %10.3f\n", Padded(name, 10).c_str(), times.size(), s.mean, s.p95, s.max);
        std::fflush(stdout);
        all.insert(all.end(), times.begin(), times.end());
    }
    const Summary s = Summarise(all);
    std::printf("%-10s %6zu %10.3f %10.3f %10.3f\n", "all", all.size(), s.mean, s.p95, s.max);
}

// 200 games between neighbouring levels, the first player alternating.
void Strength() {
    std::printf("\nMatches of 200 games (the stronger level's wins / draws / losses)\n");
    engine::Engine engine(Book(), EarlyBook());
    const std::vector<std::pair<engine::Level, engine::Level>> pairs{
        {engine::Level::Medium, engine::Level::Easy},
        {engine::Level::Hard, engine::Level::Medium},
        {engine::Level::Master, engine::Level::Hard}};
    for (const auto& [strong, weak] : pairs) {
        int wins = 0, draws = 0, losses = 0, lostAsFirst = 0;
        for (int game = 0; game < 200; ++game) {
            engine::Random random(7000 + game);
            const bool strongFirst = game % 2 == 0;
            const int winner = PlayGame(engine, {strongFirst ? strong : weak, strongFirst ? weak : strong}, random, nullptr);
            if (winner == 0) ++draws;
            else if ((winner == 1) == strongFirst) ++wins;
            else {
                ++losses;
                if (strongFirst) ++lostAsFirst;
            }
        }
        std::printf("%s - %s %4d / %4d / %4d  (games it began and did not win: %d)\n",
                    Padded(engine::LevelName(strong), 8).c_str(), Padded(engine::LevelName(weak), 8).c_str(), wins,
                    draws, losses, lostAsFirst);
        std::fflush(stdout);
    }
}

void Empty() {
    std::printf("\nThe empty board without the book\n");
    engine::Solver solver;
    const Clock::time_point start = Clock::now();
    const int score = solver.Solve(engine::Position{});
    std::printf("score %d, %.1f s, %llu nodes\n", score, MillisecondsSince(start) / 1000.0,
                static_cast<unsigned long long>(solver.Nodes()));
}

void PeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nPeak resident memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> parts(argv + 1, argv + argc);
    if (parts.empty()) parts = {"rows", "play", "strength", "empty"};
    for (const std::string& part : parts) {
        if (part == "rows") {
            BookRows();
            Rows(0);
        }
        else if (part.starts_with("rows=")) Rows(std::stoi(part.substr(5)));
        else if (part == "book") BookRows();
        else if (part == "play") Play();
        else if (part == "strength") Strength();
        else if (part == "empty") Empty();
        else {
            std::fprintf(stderr, "unknown part %s\n", part.c_str());
            return 2;
        }
    }
    PeakMemory();
    return 0;
}
