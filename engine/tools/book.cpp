// morvane-book: computes the opening book. It holds what the master level
// looks up in every position it can meet while it follows the book, as
// either colour, up to a number of discs: the position's exact score and
// the scores of the columns it tries, from the centre outwards, up to the
// one it plays. The book file itself holds the progress: a run continues
// where the last one stopped, and a finished run writes the same bytes
// every time.
#include "engine/book.h"
#include "engine/solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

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

    // The master's positions a number of discs at a time, so a stopped run
    // leaves the shallowest, most needed entries complete. False when time
    // ran out first.
    bool Run() {
        std::map<int, std::vector<engine::Position>> byMoves{{0, {engine::Position{}}}};
        std::set<std::uint64_t> seen{0};
        for (const int column : engine::CentreFirst) {
            engine::Position first;
            first.Play(column);
            if (seen.insert(first.Key()).second) byMoves[1].push_back(first);
        }
        for (int moves = 0; moves < maxMoves_; ++moves) {
            const std::vector<engine::Position>& positions = byMoves[moves];
            std::vector<int> choices(positions.size(), -1);
            if (!ChooseAll(positions, choices)) return false;
            for (std::size_t i = 0; i < positions.size(); ++i) {
                engine::Position reply = positions[i];
                if (reply.IsWinningMove(choices[i])) continue;
                reply.Play(choices[i]);
                for (const int column : engine::CentreFirst) {
                    if (!reply.CanPlay(column) || reply.IsWinningMove(column)) continue;
                    engine::Position next = reply;
                    next.Play(column);
                    if (seen.insert(next.Key()).second) byMoves[moves + 2].push_back(next);
                }
            }
            std::cout << moves << " discs: " << positions.size() << " positions, book " << Size() << std::endl;
            byMoves.erase(moves);
        }
        return true;
    }

    // A finished run keeps only what it needed, so every finished run writes
    // the same bytes; a stopped one keeps everything as its progress.
    bool Save(bool finished) const {
        const std::shared_lock lock(scoresLock_);
        std::vector<std::uint64_t> entries;
        for (const auto& [key, score] : scores_)
            if (!finished || needed_.contains(key)) entries.push_back(engine::Book::Entry(key, score));
        return engine::Book(std::move(entries)).Save(path_);
    }

    std::size_t Size() const {
        const std::shared_lock lock(scoresLock_);
        return scores_.size();
    }

private:
    std::optional<int> Known(const engine::Position& position) const {
        const std::shared_lock lock(scoresLock_);
        const auto it = scores_.find(position.SymmetricKey());
        if (it == scores_.end()) return std::nullopt;
        return it->second;
    }

    // The master's column in each position, one position a core.
    bool ChooseAll(const std::vector<engine::Position>& positions, std::vector<int>& choices) {
        std::atomic<std::size_t> next{0};
        std::atomic<bool> late{false};
        const auto work = [&](engine::Solver& solver) {
            for (std::size_t i = next++; i < positions.size(); i = next++) {
                if (Clock::now() > deadline_) {
                    late = true;
                    return;
                }
                choices[i] = Choose(solver, positions[i]);
                SaveNowAndThen();
            }
        };
        std::vector<std::thread> threads;
        for (std::size_t t = 1; t < solvers_.size(); ++t) threads.emplace_back(work, std::ref(*solvers_[t]));
        work(*solvers_.front());
        for (std::thread& thread : threads) thread.join();
        return !late;
    }

    // Keeps every score the master's choice in `position` looks up.
    int Choose(engine::Solver& solver, const engine::Position& position) {
        const int choice = solver.BestMove(position);
        if (position.IsWinningMove(choice)) return choice;
        Keep(position, solver.Solve(position));
        for (const int column : engine::CentreFirst) {
            if (!position.CanPlay(column)) continue;
            engine::Position next = position;
            next.Play(column);
            if (!next.CanWinNext()) Keep(next, solver.Solve(next));
            if (column == choice) break;
        }
        return choice;
    }

    void Keep(const engine::Position& position, int score) {
        const std::unique_lock lock(scoresLock_);
        scores_[position.SymmetricKey()] = score;
        needed_.insert(position.SymmetricKey());
    }

    void SaveNowAndThen() {
        const std::lock_guard lock(saving_);
        if (Clock::now() - lastSave_ < std::chrono::minutes(1)) return;
        Save(false);
        lastSave_ = Clock::now();
    }

    std::string path_;
    int maxMoves_;
    Clock::time_point deadline_;
    Clock::time_point lastSave_ = Clock::now();
    std::vector<std::unique_ptr<engine::Solver>> solvers_;
    std::map<std::uint64_t, int> scores_;
    std::set<std::uint64_t> needed_;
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
    if (!maker.Save(finished)) {
        std::cerr << "morvane-book: cannot write " << argv[1] << '\n';
        return 1;
    }
    std::cout << maker.Size() << " positions" << (finished ? ", finished\n" : ", to be continued\n");
    return 0;
}
