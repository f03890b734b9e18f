#pragma once

#include "engine/position.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace engine {

// The value of playing one column, for the player to move, under perfect
// play: a win or a loss on a given move (the number of discs on the board
// after the disc that ends the game), or a draw. A full column has none.
struct ColumnValue {
    enum class Kind : std::uint8_t { Full, Win, Draw, Loss };
    Kind kind = Kind::Full;
    int endMove = 0;  // 1..42 for a win or a loss

    bool operator==(const ColumnValue&) const = default;
};

// Index 0 is column 1.
using Analysis = std::array<ColumnValue, Width>;

class Solver;
class Books;

// Exact values of the seven columns by one solver.
Analysis AnalyseWith(Solver& solver, const Position& position);

// The best column of an analysis, 0..6: the best result, the fastest win or
// the slowest loss, and among equals the one nearest the centre.
int BestColumn(const Analysis& analysis);

enum class Level { Easy, Medium, Hard, Master };

// "łatwy", "średni", "trudny", "mistrz".
std::string_view LevelName(Level level);
std::optional<Level> LevelFromName(std::string_view name);

using Random = std::mt19937_64;

// The opening book of a program in `executableDir`: the installed one, in
// ../share/morvane beside it (the build tree links the sources' books
// there); empty when there is none.
std::string FindBook(const std::string& executableDir);
// Where the early book should be, so that its absence is told.
std::string FindEarlyBook(const std::string& executableDir);

// Perfect play on the 7x6 board. One search runs at a time on an engine; a
// call from a second thread waits for the first. Cancel() may come from
// any thread and stops the running search within milliseconds; the engine
// is then ready for the next. A search given the mark taken when it was
// asked for stops too when a Cancel() came between asking and starting.
// The transposition table and the books are allocated and read on first use.
class Engine {
public:
    // The opening book is read from `bookPath` and the early book, every
    // position of the first discs, from `earlyBookPath` when first needed;
    // an empty path, a missing or a damaged book means searching instead.
    explicit Engine(std::string bookPath = {}, std::string earlyBookPath = {});
    // Books shared with other engines: read once, by the first to need them.
    explicit Engine(std::shared_ptr<Books> books);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Exact values of the seven columns; none when cancelled.
    std::optional<Analysis> Analyse(const Position& position, std::optional<std::uint64_t> mark = std::nullopt);
    // The exact value of one column, 0..6, as Analyse gives it; none when
    // cancelled. Asked column by column, values show as they are found.
    std::optional<ColumnValue> AnalyseColumn(const Position& position, int column,
                                             std::optional<std::uint64_t> mark = std::nullopt);
    // The column, 0..6, that the level plays; none when cancelled. The
    // position must have a free column.
    std::optional<int> Choose(const Position& position, Level level, Random& random,
                              std::optional<std::uint64_t> mark = std::nullopt);

    void Cancel();
    // Changes with every Cancel().
    std::uint64_t CancelMark() const;
    // Whether a search runs now.
    bool Searching() const;

    // Search nodes since the engine was made, for measurements.
    std::uint64_t Nodes() const;

private:
    struct State;
    class Busy;
    std::unique_ptr<State> state_;
};

}  // namespace engine
