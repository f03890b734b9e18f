// morvane-book: computes the opening book. Every position the master level
// can meet while it follows the book, as either colour, up to a number of
// discs, gets the exact values of all its columns. The book file itself
// holds the progress: a run continues where the last one stopped, and a
// finished run writes the same bytes every time.
#include "engine/book.h"
#include "engine/engine.h"
#include "engine/solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <shared_mutex>
#include <mutex>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;


Clock::time_point Deadline(std::optional<double> seconds) {
    if (!seconds) return Clock::time_point::max();
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*seconds));
}

class BookMaker {
public:
    BookMaker(std::string path, int maxMoves, std::optional<double> seconds)
        : path_(std::move(path)), maxMoves_(maxMoves), deadline_(Deadline(seconds)) {
        const engine::Book book = engine::Book::Load(path_);
        for (const std::uint64_t entry : book.Entries())
            scores_[entry >> 8] = static_cast<int>(entry & 0xFF) - 64;
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            solvers_.push_back(std::make_unique<engine::Solver>());
            solvers_.back()->SetKnown([this](const engine::Position& p) { return Known(p); }, maxMoves_);
        }
    }

    // False when time ran out first.
    bool Run() {
        std::deque<engine::Position> queue{engine::Position{}};
        std::set<std::uint64_t> seen{0};
        for (const int column : engine::CentreFirst) {
            engine::Position first;
            first.Play(column);
            if (seen.insert(first.Key()).second) queue.push_back(first);
        }
        // Positions come by number of discs, so a stopped run leaves the
        // shallowest, most needed entries complete; the centre first, where
        // people play most.
        while (!queue.empty()) {
            const engine::Position position = queue.front();
            queue.pop_front();
            if (position.Moves() >= maxMoves_) continue;
            const std::optional<engine::Analysis> analysis = Analyse(position);
            if (!analysis) return false;
            engine::Position reply = position;
            const int best = engine::BestColumn(*analysis);
            if (reply.IsWinningMove(best)) continue;
            reply.Play(best);
            for (const int column : engine::CentreFirst) {
                if (!reply.CanPlay(column) || reply.IsWinningMove(column)) continue;
                engine::Position next = reply;
                next.Play(column);
                if (seen.insert(next.Key()).second) queue.push_back(next);
            }
        }
        return true;
    }

    bool Save() const {
        const std::shared_lock lock(scoresLock_);
        std::vector<std::uint64_t> entries;
        for (const auto& [key, score] : scores_) entries.push_back(engine::Book::Entry(key, score));
        return engine::Book(std::move(entries)).Save(path_);
    }

    std::size_t Size() const { return scores_.size(); }

private:
    std::optional<int> Known(const engine::Position& position) const {
        const std::shared_lock lock(scoresLock_);
        const auto it = scores_.find(position.SymmetricKey());
        if (it == scores_.end()) return std::nullopt;
        return it->second;
    }

    // Solves the children not known yet, one a core, saving the book now and then.
    std::optional<engine::Analysis> Analyse(const engine::Position& position) {
        std::vector<engine::Position> unknown;
        std::set<std::uint64_t> keys;
        for (int column = 0; column < engine::Width; ++column) {
            if (!position.CanPlay(column) || position.IsWinningMove(column)) continue;
            engine::Position next = position;
            next.Play(column);
            if (!Known(next) && keys.insert(next.SymmetricKey()).second) unknown.push_back(next);
        }
        if (!unknown.empty()) {
            if (Clock::now() > deadline_) return std::nullopt;
            SolveAll(unknown);
        }
        return engine::AnalyseWith(*solvers_.front(), position);
    }

    // Each score is kept as soon as it is found, and the book saved at most once a minute.
    void SolveAll(const std::vector<engine::Position>& positions) {
        std::atomic<std::size_t> next{0};
        const auto work = [&](engine::Solver& solver) {
            for (std::size_t i = next++; i < positions.size(); i = next++) {
                const int score = solver.Solve(positions[i]);
                {
                    const std::unique_lock lock(scoresLock_);
                    scores_[positions[i].SymmetricKey()] = score;
                }
                SaveNowAndThen();
            }
        };
        std::vector<std::thread> threads;
        for (std::size_t t = 1; t < solvers_.size(); ++t) threads.emplace_back(work, std::ref(*solvers_[t]));
        work(*solvers_.front());
        for (std::thread& thread : threads) thread.join();
    }

    void SaveNowAndThen() {
        const std::lock_guard lock(saving_);
        if (Clock::now() - lastSave_ < std::chrono::minutes(1)) return;
        Save();
        lastSave_ = Clock::now();
    }

    std::string path_;
    int maxMoves_;
    Clock::time_point deadline_;
    Clock::time_point lastSave_ = Clock::now();
    std::vector<std::unique_ptr<engine::Solver>> solvers_;
    std::map<std::uint64_t, int> scores_;
    mutable std::shared_mutex scoresLock_;
    std::mutex saving_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: morvane-book <book file> <deepest position's discs> [seconds]\n";
        return 2;
    }
    const int maxMoves = std::stoi(argv[2]);
    const std::optional<double> seconds = argc == 4 ? std::optional(std::stod(argv[3])) : std::nullopt;
    BookMaker maker(argv[1], maxMoves, seconds);
    const bool finished = maker.Run();
    if (!maker.Save()) {
        std::cerr << "morvane-book: cannot write " << argv[1] << '\n';
        return 1;
    }
    std::cout << maker.Size() << " positions" << (finished ? ", finished\n" : ", to be continued\n");
    return 0;
}
