#pragma once

#include "engine/engine.h"

#include <QObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;

// Works out, on a thread and an engine of its own (sharing the books), the analysis of every
// position of the game so far, the position before each disc, as the game
// goes on; what is known is kept while the game only grows.
class TGameJudge : public QObject {
public:
    // `found` is called on the window's thread whenever more is known.
    TGameJudge(std::shared_ptr<engine::Books> books, std::function<void()> found);
    ~TGameJudge() override;

    // The game's discs, columns 0..6 from the empty board.
    void Follow(const std::vector<int>& moves);
    // The analyses of the positions before the discs, in order, as far as known.
    std::vector<engine::Analysis> Known() const;

private:
    void Run();

    std::function<void()> found_;
    engine::Engine engine_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> moves_;
    std::vector<engine::Analysis> known_;
    bool stopping_ = false;
    std::unique_ptr<QThread> thread_;
};
