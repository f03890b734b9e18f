// morvane-early-book: makes and checks the early book, the exact score of
// every position of up to a number of discs. The deepest layer is solved by
// search, on every core, the shallower ones from it by looking one move
// ahead. The book file itself holds the progress: a run continues where
// the last one stopped, saves every minute, and a finished run writes the
// same bytes every time.
#include "engine/early_book.h"
#include "engine/score.h"
#include "engine/solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using engine::EarlyBook;
using engine::Position;

constexpr std::uint64_t Chunk = 2048;

// The score a slot of the deepest layer must hold; none for a slot that
// stands for no position.
std::optional<int> DeepScore(engine::Solver& solver, const EarlyBook& book, int discs, std::uint64_t slot) {
    const std::optional<Position> position = book.Layout().PositionAt(discs, slot);
    if (!position) return std::nullopt;
    solver.NextGeneration();
    return solver.Solve(*position);
}

// The score of a shallower slot, from the book's scores one disc deeper.
// Throws where a child's score is missing.
std::optional<int> ShallowScore(const EarlyBook& book, int discs, std::uint64_t slot) {
    const std::optional<Position> position = book.Layout().PositionAt(discs, slot);
    if (!position) return std::nullopt;
    if (position->CanWinNext()) return engine::WinNowScore(discs);
    int best = engine::LoseNowScore(discs);
    for (int column = 0; column < engine::Width; ++column) {
        if (!position->CanPlay(column)) continue;
        Position next = *position;
        next.Play(column);
        const std::optional<int> score = book.Find(next);
        if (!score) throw std::runtime_error("a position of " + std::to_string(discs + 1) + " discs is missing");
        best = std::max(best, -*score);
    }
    return best;
}

// The slots [from, to) of the deepest layer, a chunk at a time on `jobs`
// threads. `done(first, scores)` gets each chunk's scores, one thread at a
// time; false from `more()` stops the threads after their chunks.
template <typename Done, typename More>
void SolveDeep(const EarlyBook& book, std::uint64_t from, std::uint64_t to, unsigned jobs, Done done, More more) {
    std::atomic<std::uint64_t> next{from};
    std::mutex reporting;
    const int discs = book.Depth();
    const auto work = [&] {
        engine::Solver solver;
        solver.Prepare();
        for (;;) {
            {
                const std::lock_guard lock(reporting);
                if (!more()) return;
            }
            const std::uint64_t first = next.fetch_add(Chunk);
            if (first >= to) return;
            std::vector<std::optional<int>> scores;
            for (std::uint64_t slot = first; slot < std::min(to, first + Chunk); ++slot)
                scores.push_back(DeepScore(solver, book, discs, slot));
            const std::lock_guard lock(reporting);
            done(first, scores);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < jobs; ++i) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();
}

class Maker {
public:
    Maker(std::string path, int depth, std::optional<double> seconds, unsigned jobs)
        : path_(std::move(path)), jobs_(jobs) {
        if (seconds) deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(*seconds));
        if (std::ifstream(path_).good()) book_ = EarlyBook::Load(path_);
        if (book_.Depth() != depth) {
            if (!book_.Empty()) std::cout << "the book holds another depth; starting anew\n";
            book_ = EarlyBook(depth);
        }
    }

    // False when time ran out first.
    bool Run() {
        const int depth = book_.Depth();
        const std::uint64_t deep = book_.Layout().Slots(depth);
        if (book_.Solved() < deep && !RunDeep(deep)) return false;
        for (std::uint64_t n = book_.Solved(); n < book_.TotalSlots(); ++n) {
            const auto [discs, slot] = book_.NthSlot(n);
            if (const std::optional<int> score = ShallowScore(book_, discs, slot)) book_.SetScore(discs, slot, *score);
            book_.SetSolved(n + 1);
        }
        return true;
    }

    bool Save() const { return book_.Save(path_); }
    const EarlyBook& Book() const { return book_; }

private:
    bool RunDeep(std::uint64_t deep) {
        const std::uint64_t from = book_.Solved();
        const int depth = book_.Depth();
        // Chunks finish out of order; the solved count moves over those done without a gap.
        std::vector<bool> finished((deep - from + Chunk - 1) / Chunk, false);
        std::size_t prefix = 0;
        const Clock::time_point start = Clock::now();
        Clock::time_point lastSave = start;
        bool late = false;
        SolveDeep(
            book_, from, deep, jobs_,
            [&](std::uint64_t first, const std::vector<std::optional<int>>& scores) {
                for (std::size_t i = 0; i < scores.size(); ++i)
                    if (scores[i]) book_.SetScore(depth, first + i, *scores[i]);
                finished[(first - from) / Chunk] = true;
                while (prefix < finished.size() && finished[prefix]) ++prefix;
                book_.SetSolved(std::min(deep, from + prefix * Chunk));
                if (Clock::now() - lastSave >= std::chrono::minutes(1)) {
                    Save();
                    lastSave = Clock::now();
                    Report(from, deep, start);
                }
            },
            [&] {
                late = late || Clock::now() > deadline_;
                return !late;
            });
        return book_.Solved() == deep;
    }

    void Report(std::uint64_t from, std::uint64_t deep, Clock::time_point start) const {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double done = static_cast<double>(book_.Solved() - from);
        const double left = done > 0 ? seconds / done * static_cast<double>(deep - book_.Solved()) : 0;
        std::cout << book_.Solved() << " of " << deep << " slots of " << book_.Depth() << " discs, about "
                  << static_cast<long>(left / 60) << " min to go" << std::endl;
    }

    std::string path_;
    unsigned jobs_;
    Clock::time_point deadline_ = Clock::time_point::max();
    EarlyBook book_;
};

// Checks scores against the solver (the deepest layer) and against one
// move ahead (the others): every slot, or a seeded sample. The count of
// disagreements.
std::uint64_t Verify(const EarlyBook& book, bool all, unsigned jobs) {
    const int depth = book.Depth();
    std::uint64_t wrong = 0;
    std::uint64_t checked = 0;
    const auto check = [&](int discs, std::uint64_t slot, std::optional<int> truth) {
        ++checked;
        if (book.Score(discs, slot) == truth) return;
        ++wrong;
        std::cout << discs << " discs, slot " << slot << ": the book says "
                  << (book.Score(discs, slot) ? std::to_string(*book.Score(discs, slot)) : "nothing") << ", truth "
                  << (truth ? std::to_string(*truth) : "nothing") << '\n';
    };
    std::mt19937_64 random(2027);
    const auto sample = [&](int discs, std::uint64_t count, auto truth) {
        const std::uint64_t slots = book.Layout().Slots(discs);
        for (std::uint64_t i = 0; i < std::min(count, slots); ++i) {
            const std::uint64_t slot = count >= slots ? i : random() % slots;
            check(discs, slot, truth(discs, slot));
        }
    };
    engine::Solver solver;
    const auto solved = [&](int discs, std::uint64_t slot) { return DeepScore(solver, book, discs, slot); };
    const auto shallow = [&](int discs, std::uint64_t slot) { return ShallowScore(book, discs, slot); };
    if (all) {
        SolveDeep(
            book, 0, book.Layout().Slots(depth), jobs,
            [&](std::uint64_t first, const std::vector<std::optional<int>>& scores) {
                for (std::size_t i = 0; i < scores.size(); ++i) check(depth, first + i, scores[i]);
            },
            [] { return true; });
    } else {
        sample(depth, 300, solved);
    }
    for (int discs = depth - 1; discs >= 0; --discs) sample(discs, all ? ~std::uint64_t{0} : 3000, shallow);
    std::cout << "checked " << checked << " slots, " << wrong << " wrong" << std::endl;
    return wrong;
}

int Usage() {
    std::cerr << "usage: morvane-early-book [--jobs N] <book file> <depth> [seconds]\n"
                 "       morvane-early-book [--jobs N] --verify[-all] <book file>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    if (args.size() >= 2 && args[0] == "--jobs") {
        jobs = static_cast<unsigned>(std::max(1, std::atoi(args[1].c_str())));
        args.erase(args.begin(), args.begin() + 2);
    }
    try {
        if (args.size() == 2 && (args[0] == "--verify" || args[0] == "--verify-all")) {
            const EarlyBook book = EarlyBook::Load(args[1]);
            if (!book.Complete()) {
                std::cerr << "morvane-early-book: " << args[1] << " is not a finished book\n";
                return 1;
            }
            return Verify(book, args[0] == "--verify-all", jobs) == 0 ? 0 : 1;
        }
        if (args.size() < 2 || args.size() > 3) return Usage();
        const int depth = std::stoi(args[1]);
        if (depth < 0 || depth > engine::EarlyLayout::MaxDepth) return Usage();
        const std::optional<double> seconds = args.size() == 3 ? std::optional(std::stod(args[2])) : std::nullopt;
        Maker maker(args[0], depth, seconds, jobs);
        const bool finished = maker.Run();
        if (!maker.Save()) {
            std::cerr << "morvane-early-book: cannot write " << args[0] << '\n';
            return 1;
        }
        if (!finished) {
            std::cout << "to be continued\n";
            return 0;
        }
        std::cout << "finished; checking a sample\n";
        return Verify(maker.Book(), false, jobs) == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "morvane-early-book: " << error.what() << '\n';
        return 1;
    }
}
