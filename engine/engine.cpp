#include "engine/engine.h"

#include "engine/levels.h"
#include "engine/books.h"
#include "engine/score.h"
#include "engine/solver.h"

#include <atomic>
#include <filesystem>
#include <mutex>

namespace engine {

namespace {

constexpr std::array<int, Width> CentreDistance{3, 2, 1, 0, 1, 2, 3};

ColumnValue ValueOf(int score, int movesAfter) {
    if (score == 0) return {ColumnValue::Kind::Draw, 0};
    // `score` is the opponent's, who moves after this column is played.
    const int end = EndMove(score, movesAfter);
    return {score > 0 ? ColumnValue::Kind::Loss : ColumnValue::Kind::Win, end};
}

// Higher is better for the player to move.
int Rank(const ColumnValue& value) {
    switch (value.kind) {
    case ColumnValue::Kind::Win: return 100 - value.endMove;
    case ColumnValue::Kind::Draw: return 0;
    case ColumnValue::Kind::Loss: return -100 + value.endMove;
    case ColumnValue::Kind::Full: break;
    }
    return -1000;
}

ColumnValue ColumnValueWith(Solver& solver, const Position& position, int column) {
    if (!position.CanPlay(column)) return {};
    if (position.IsWinningMove(column)) return {ColumnValue::Kind::Win, position.Moves() + 1};
    Position next = position;
    next.Play(column);
    return ValueOf(solver.Solve(next), next.Moves());
}

}  // namespace

Analysis AnalyseWith(Solver& solver, const Position& position) {
    Analysis analysis{};
    solver.NextGeneration();
    for (int column = 0; column < Width; ++column) analysis[column] = ColumnValueWith(solver, position, column);
    return analysis;
}

int BestColumn(const Analysis& analysis) {
    int best = -1;
    for (int column = 0; column < Width; ++column) {
        if (analysis[column].kind == ColumnValue::Kind::Full) continue;
        if (best < 0 || Rank(analysis[column]) > Rank(analysis[best]) ||
            (Rank(analysis[column]) == Rank(analysis[best]) && CentreDistance[column] < CentreDistance[best]))
            best = column;
    }
    return best;
}

std::string_view LevelName(Level level) {
    switch (level) {
    case Level::Easy: return "łatwy";
    case Level::Medium: return "średni";
    case Level::Hard: return "trudny";
    case Level::Master: return "mistrz";
    }
    return {};
}

std::optional<Level> LevelFromName(std::string_view name) {
    for (const Level level : {Level::Easy, Level::Medium, Level::Hard, Level::Master})
        if (LevelName(level) == name) return level;
    return std::nullopt;
}

namespace {

std::string InstalledBook(const std::string& executableDir, const std::string& name) {
    return executableDir + "/../share/morvane/" + name;
}

}  // namespace

std::string FindBook(const std::string& executableDir) {
    const std::string path = InstalledBook(executableDir, "opening.book");
    // Only asked whether it is there, never opened: a FIFO would wait for a
    // writer, and one that cannot be read is told when it is loaded.
    std::error_code error;
    return std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found ? "" : path;
}

std::string FindEarlyBook(const std::string& executableDir) { return InstalledBook(executableDir, "early.book"); }

struct Engine::State {
    explicit State(std::shared_ptr<Books> shared) : books(std::move(shared)) {}

    std::shared_ptr<Books> books;
    std::mutex running;
    std::atomic<bool> searching{false};
    std::atomic<std::uint64_t> cancels{0};
    Solver solver;
    // Set once the books are read; looked up without a lock.
    const BookPair* known = nullptr;

    // The books read and the search's memory made when first needed.
    void Prepare() {
        if (known) return;
        known = &books->Get();
        const Book& book = known->opening;
        const int depth = std::max(known->early.Depth(), book.Size() > 0 ? book.MaxMoves() : -1);
        if (depth >= 0) solver.SetKnown([this](const Position& p) { return Known(p); }, depth);
        solver.Prepare();
    }

    std::optional<int> Known(const Position& position) const {
        if (const std::optional<int> score = known->early.Find(position)) return score;
        return known->opening.Find(position);
    }

    Analysis AnalyseNow(const Position& position) {
        Prepare();
        return AnalyseWith(solver, position);
    }
};

Engine::Engine(std::string bookPath, std::string earlyBookPath)
    : Engine(std::make_shared<Books>(std::move(bookPath), std::move(earlyBookPath))) {}

Engine::Engine(std::shared_ptr<Books> books) : state_(std::make_unique<State>(std::move(books))) {}

Engine::~Engine() = default;

// Marks the engine busy for as long as it holds the search.
class Engine::Busy {
public:
    Busy(State& state, std::optional<std::uint64_t> mark) : state_(state), lock_(state.running) {
        // Cleared before the mark is compared: a Cancel() after this still stops the search.
        state_.solver.ResetCancel();
        state_.searching = true;
        stale_ = mark && *mark != state_.cancels;
    }
    // A Cancel() came after the search was asked for.
    bool Stale() const { return stale_; }
    ~Busy() { state_.searching = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    State& state_;
    std::lock_guard<std::mutex> lock_;
    bool stale_ = false;
};

std::optional<Analysis> Engine::Analyse(const Position& position, std::optional<std::uint64_t> mark) {
    const Busy busy(*state_, mark);
    if (busy.Stale()) return std::nullopt;
    try {
        return state_->AnalyseNow(position);
    } catch (const Cancelled&) {
        return std::nullopt;
    }
}

std::optional<ColumnValue> Engine::AnalyseColumn(const Position& position, int column,
                                                 std::optional<std::uint64_t> mark) {
    const Busy busy(*state_, mark);
    if (busy.Stale()) return std::nullopt;
    try {
        state_->Prepare();
        // Each column is the root of a search of its own.
        state_->solver.NextGeneration();
        return ColumnValueWith(state_->solver, position, column);
    } catch (const Cancelled&) {
        return std::nullopt;
    }
}

std::optional<int> Engine::Choose(const Position& position, Level level, Random& random,
                                  std::optional<std::uint64_t> mark) {
    const Busy busy(*state_, mark);
    if (busy.Stale()) return std::nullopt;
    try {
        state_->Prepare();
        if (level == Level::Master) return state_->solver.BestMove(position);
        return ChooseByLevel(position, level, random, state_->solver);
    } catch (const Cancelled&) {
        return std::nullopt;
    }
}

void Engine::Cancel() {
    // Counted first, so a search starting now sees either the count or the flag.
    ++state_->cancels;
    state_->solver.Cancel();
}

std::uint64_t Engine::CancelMark() const { return state_->cancels; }

bool Engine::Searching() const { return state_->searching; }

std::uint64_t Engine::Nodes() const {
    const std::lock_guard lock(state_->running);
    return state_->solver.Nodes();
}

}  // namespace engine
