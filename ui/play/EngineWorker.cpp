#include "ui/play/EngineWorker.h"

#include <cstdio>

namespace {

std::optional<engine::Position> PositionOf(const std::array<std::uint8_t, Rows * Columns>& cells)
{
    try {
        return engine::Position::FromCells(cells);
    } catch (const engine::InvalidPosition& error) {
        // The game asks only about boards it reached; this is a fault, not a cancel.
        std::fprintf(stderr, "morvane: %s\n", error.what());
    }
    return std::nullopt;
}

} // namespace

TEngineWorker::TEngineWorker(std::shared_ptr<engine::Books> books, std::uint64_t seed)
    : engine_(std::move(books)), random_(seed), thread_([this] { Run(); })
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
        if (request.analyse) {
            Analyse(request, mark);
        } else if (const std::optional<int> column = Answer(request, mark)) {
            emit Answered(request.ticket, *column + 1);
        }
        lock.lock();
    }
}

// Each value goes out as soon as it is known; a newer request or a cancel ends the rest.
void TEngineWorker::Analyse(const TRequest& request, std::uint64_t mark)
{
    const std::optional<engine::Position> position = PositionOf(request.cells);
    for (const int column : engine::CentreFirst) {
        if (!position || Superseded())
            return;
        const std::optional<engine::ColumnValue> value = engine_.AnalyseColumn(*position, column, mark);
        if (!value)
            return;
        emit Valued(request.ticket, column + 1, static_cast<int>(value->kind), value->endMove);
    }
}

bool TEngineWorker::Superseded()
{
    const std::lock_guard lock(mutex_);
    return stopping_ || waiting_.has_value();
}

std::optional<int> TEngineWorker::Answer(const TRequest& request, std::uint64_t mark)
{
    const std::optional<engine::Position> position = PositionOf(request.cells);
    if (!position)
        return std::nullopt;
    return engine_.Choose(*position, request.level, random_, mark);
}
