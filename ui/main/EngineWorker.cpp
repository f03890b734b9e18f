#include "ui/main/EngineWorker.h"

#include <cstdio>

TEngineWorker::TEngineWorker(const std::string& bookPath, const std::string& earlyBookPath, std::uint64_t seed)
    : engine_(bookPath, earlyBookPath), random_(seed), thread_([this] { Run(); })
{
}

TEngineWorker::~TEngineWorker()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.reset();
        changed_.notify_all();
    }
    engine_.Cancel();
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
        // A Cancel() from now on stops this request, even before its search begins.
        const std::uint64_t mark = engine_.CancelMark();
        lock.unlock();
        const std::optional<int> column = Answer(request, mark);
        if (column)
            emit Answered(request.ticket, *column + 1);
        lock.lock();
    }
}

std::optional<int> TEngineWorker::Answer(const TRequest& request, std::uint64_t mark)
{
    try {
        const engine::Position position = engine::Position::FromCells(request.cells);
        return engine_.Choose(position, request.level, random_, mark);
    } catch (const engine::InvalidPosition& error) {
        // The game asks only about boards it reached; this is a fault, not a cancel.
        std::fprintf(stderr, "morvane: %s\n", error.what());
    }
    return std::nullopt;
}
