#include "ui/main/EngineWorker.h"

#include <chrono>
#include <cstdio>

TEngineWorker::TEngineWorker(const std::string& bookPath, std::uint64_t seed)
    : engine_(bookPath), random_(seed), thread_([this] { Run(); })
{
}

TEngineWorker::~TEngineWorker()
{
    std::unique_lock lock(mutex_);
    stopping_ = true;
    waiting_.reset();
    changed_.notify_all();
    // A cancel that comes before the search has begun is lost, so it is
    // repeated until the thread is idle.
    while (busy_) {
        engine_.Cancel();
        changed_.wait_for(lock, std::chrono::milliseconds(5));
    }
    lock.unlock();
    thread_.join();
}

void TEngineWorker::Ask(const TRequest& request)
{
    const std::lock_guard lock(mutex_);
    waiting_ = request;
    changed_.notify_all();
}

void TEngineWorker::Cancel()
{
    {
        const std::lock_guard lock(mutex_);
        waiting_.reset();
    }
    engine_.Cancel();
}

void TEngineWorker::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || waiting_; });
        if (stopping_)
            return;
        const TRequest request = *waiting_;
        waiting_.reset();
        busy_ = true;
        lock.unlock();
        const std::optional<int> column = Answer(request);
        if (column)
            emit Answered(request.ticket, *column + 1);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

std::optional<int> TEngineWorker::Answer(const TRequest& request)
{
    try {
        const engine::Position position = engine::Position::FromCells(request.cells);
        if (request.level)
            return engine_.Choose(position, *request.level, random_);
        if (const auto analysis = engine_.Analyse(position))
            return engine::BestColumn(*analysis);
    } catch (const engine::InvalidPosition& error) {
        // The game asks only about boards it reached; this is a fault, not a cancel.
        std::fprintf(stderr, "morvane: %s\n", error.what());
    }
    return std::nullopt;
}
