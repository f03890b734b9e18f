#pragma once

#include "core/board.h"
#include "engine/books.h"
#include "engine/engine.h"

#include <QObject>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Runs the engine on a thread of its own, so the window never waits for a
// search. It answers with a queued signal that carries the request's
// ticket; the asker drops answers to requests it no longer wants.
class TEngineWorker : public QObject {
    Q_OBJECT
public:
    struct TRequest {
        quint64 ticket = 0;
        // Cells as the game's beginner sees them.
        std::array<std::uint8_t, Rows * Columns> cells{};
        // The level whose column is wanted; a hint asks the master.
        engine::Level level = engine::Level::Master;
        // Every column's value instead, one by one from the centre out.
        bool analyse = false;
    };

    TEngineWorker(std::shared_ptr<engine::Books> books, std::uint64_t seed);
    ~TEngineWorker() override;

    // Replaces a request that has not begun yet.
    void Ask(const TRequest& request);
    // Drops the waiting request and stops the running search.
    void Cancel();

signals:
    // Column 1..7.
    void Answered(quint64 ticket, int column);
    // An analysis's value of column 1..7: the engine's ColumnValue kind and end move.
    void Valued(quint64 ticket, int column, int kind, int endMove);

private:
    void Run();
    std::optional<int> Answer(const TRequest& request, std::uint64_t mark);
    void Analyse(const TRequest& request, std::uint64_t mark);
    bool Superseded();

    engine::Engine engine_;
    engine::Random random_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<TRequest> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};
