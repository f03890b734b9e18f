#include "ui/study/GameJudge.h"

#include <QThread>

#include <algorithm>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

std::string Line(const std::vector<int>& moves, std::size_t count)
{
    std::string line;
    for (std::size_t n = 0; n < count; ++n)
        line += static_cast<char>('1' + moves[n]);
    return line;
}

} // namespace

TGameJudge::TGameJudge(std::shared_ptr<engine::Books> books, std::function<void()> found)
    : found_(std::move(found)), engine_(std::move(books)), thread_(QThread::create([this] { Run(); }))
{
    // Behind the discs, the hints and the computer's moves on a busy machine.
    thread_->start(QThread::LowestPriority);
}

TGameJudge::~TGameJudge()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
    }
    engine_.Cancel();
    thread_->wait();
}

void TGameJudge::Follow(const std::vector<int>& moves)
{
    const std::lock_guard lock(mutex_);
    const auto same = std::mismatch(moves.begin(), moves.end(), moves_.begin(), moves_.end());
    known_.resize(std::min(known_.size(), static_cast<std::size_t>(same.first - moves.begin())));
    moves_ = moves;
    changed_.notify_all();
}

std::vector<engine::Analysis> TGameJudge::Known() const
{
    const std::lock_guard lock(mutex_);
    return known_;
}

void TGameJudge::Run()
{
#ifdef Q_OS_LINUX
    // Qt's lowest priority changes nothing under Linux's ordinary scheduling; a nicer thread does.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || known_.size() < moves_.size(); });
        if (stopping_)
            return;
        const std::size_t next = known_.size();
        const std::vector<int> moves = moves_;
        lock.unlock();
        const std::optional<engine::Analysis> analysis =
            engine_.Analyse(engine::Position::FromMoves(Line(moves, next)));
        lock.lock();
        // Kept only for the game it was worked out for.
        if (!analysis || known_.size() != next || moves_.size() <= next ||
            !std::equal(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(next), moves_.begin()))
            continue;
        known_.push_back(*analysis);
        QMetaObject::invokeMethod(this, found_, Qt::QueuedConnection);
    }
}
