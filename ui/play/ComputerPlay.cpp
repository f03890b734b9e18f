#include "ui/play/ComputerPlay.h"

#include "ui/controls/ImagePlus.h"
#include "ui/main/Drawing.h"
#include "ui/play/EngineWorker.h"
#include "ui/main/Selection.h"

#include <QCoreApplication>
#include <QEvent>

#include <chrono>

namespace {

std::uint64_t ClockSeed()
{
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The computer in seat 2, named as the menu names its level.
std::optional<TGracz> SeatHolder(TOpponent opponent)
{
    if (!opponent)
        return std::nullopt;
    switch (*opponent) {
    case engine::Level::Easy:
        return TGracz{"Komputer (łatwy)", 0, "M"};
    case engine::Level::Medium:
        return TGracz{"Komputer (średni)", 0, "M"};
    case engine::Level::Hard:
        return TGracz{"Komputer (trudny)", 0, "M"};
    case engine::Level::Master:
        break;
    }
    return TGracz{"Komputer (mistrz)", 0, "M"};
}

} // namespace

TComputerPlay::TComputerPlay(TGame& game, QWidget& board, const std::array<TImagePlus*, Columns>& buttons,
                             const TColumnSelection& selection, TSettings& settings)
    : game_(game), board_(board), buttons_(buttons), selection_(selection), settings_(settings),
      opponent_(LoadOpponent(settings)), seed_(ClockSeed()),
      drop_([this](int column) { game_.Drop(column); })
{
    board_.installEventFilter(this);
    landing_.setSingleShot(true);
    // A coarse timer may fire up to a twentieth early.
    landing_.setTimerType(Qt::PreciseTimer);
    connect(&landing_, &QTimer::timeout, this, &TComputerPlay::Land);
    slow_.setSingleShot(true);
    slow_.setTimerType(Qt::PreciseTimer);
    connect(&slow_, &QTimer::timeout, this, &TComputerPlay::ShowThinking);
    sinceChange_.start();
    game_.SetSeat2Holder(SeatHolder(opponent_));
}

TComputerPlay::~TComputerPlay() = default;

void TComputerPlay::SetOpponent(TOpponent opponent)
{
    if (opponent == opponent_)
        return;
    opponent_ = opponent;
    SaveOpponent(settings_, opponent);
    game_.SetSeat2Holder(SeatHolder(opponent));
    Forget();
    Think();
    emit OpponentChanged();
}

bool TComputerPlay::ComputersTurn() const
{
    return opponent_ && game_.Playing() && game_.CurrentPlayer() == 2;
}

void TComputerPlay::BoardChanged()
{
    Forget();
    if (hint_ != 0) {
        Paint(hint_, ColumnGrey);
        hint_ = 0;
    }
    sinceChange_.restart();
    unpainted_ = true;
    // The game is still in the middle of its move; the computer looks once it is done.
    QTimer::singleShot(0, this, &TComputerPlay::Think);
}

bool TComputerPlay::eventFilter(QObject* watched, QEvent* event)
{
    // The first paint after a change puts the human's disc on the screen.
    if (watched == &board_ && event->type() == QEvent::Paint && unpainted_) {
        unpainted_ = false;
        sinceChange_.restart();
        if (landing_.isActive())
            landing_.start(DiscGapMs);
    }
    return QObject::eventFilter(watched, event);
}

void TComputerPlay::Forget()
{
    ++ticket_;
    landing_.stop();
    if (waiting_ != TWaiting::Nothing)
        worker_->Cancel();
    waiting_ = TWaiting::Nothing;
    StopThinking();
}

void TComputerPlay::Think()
{
    if (ComputersTurn() && waiting_ == TWaiting::Nothing && !landing_.isActive())
        Ask(*opponent_, TWaiting::Move);
}

void TComputerPlay::Hint()
{
    if (game_.Playing() && !ComputersTurn() && waiting_ == TWaiting::Nothing && hint_ == 0)
        Ask(engine::Level::Master, TWaiting::Hint);  // the master's own column
}

void TComputerPlay::TakeBack()
{
    if (!opponent_) {
        game_.TakeBack();
        return;
    }
    // The human's disc under the computer's; a computer's first disc alone stays.
    const std::size_t discs = game_.Moves().size();
    if (ComputersTurn())
        game_.TakeBack();
    else if (discs >= 2 && game_.Playing() && game_.TakeBack())
        game_.TakeBack();
}

void TComputerPlay::Redo()
{
    if (CanRedo() && game_.Redo() && ComputersTurn())
        game_.Redo();
}

bool TComputerPlay::CanHint() const
{
    return game_.Playing() && !ComputersTurn();
}

bool TComputerPlay::CanTakeBack() const
{
    const std::size_t discs = game_.Moves().size();
    if (!game_.Playing() || discs == 0)
        return false;
    return !opponent_ || ComputersTurn() || discs >= 2;
}

bool TComputerPlay::CanRedo() const
{
    return game_.CanRedo() && !ComputersTurn();
}

void TComputerPlay::ShowThinking()
{
    thinking_ = true;
    board_.setCursor(Qt::BusyCursor);
    for (TImagePlus* button : buttons_)
        button->setCursor(Qt::BusyCursor);
    emit ThinkingChanged(true);
}

void TComputerPlay::StopThinking()
{
    slow_.stop();
    if (!thinking_)
        return;
    thinking_ = false;
    board_.unsetCursor();
    for (TImagePlus* button : buttons_)
        button->unsetCursor();
    emit ThinkingChanged(false);
}

void TComputerPlay::Ask(engine::Level level, TWaiting what)
{
    waiting_ = what;
    slow_.start(ThinkingShownMs);
    Worker().Ask({ticket_, game_.BeginnerView(), level});
}

void TComputerPlay::Answered(quint64 ticket, int column)
{
    if (ticket != ticket_)
        return;
    const TWaiting what = waiting_;
    waiting_ = TWaiting::Nothing;
    StopThinking();
    if (what == TWaiting::Hint) {
        ShowHint(column);
    } else if (what == TWaiting::Move) {
        move_ = column;
        landing_.start(std::max<qint64>(0, DiscGapMs - sinceChange_.elapsed()));
    }
}

void TComputerPlay::Land()
{
    if (ComputersTurn())
        drop_(move_);
}

void TComputerPlay::ShowHint(int column)
{
    hint_ = column;
    Paint(column, HintGreen);
    emit HintShown(column);
}

// The selected button stays red; once left it takes the rest colour.
void TComputerPlay::Paint(int column, const QColor& colour)
{
    if (selection_.Selected() != column)
        selection_.PaintRest(column, colour);
}

QColor TComputerPlay::RestColour(const TImagePlus* button) const
{
    return hint_ != 0 && buttons_[hint_ - 1] == button ? HintGreen : ColumnGrey;
}

std::shared_ptr<engine::Books> TComputerPlay::Books()
{
    if (!books_) {
        const std::string here = QCoreApplication::applicationDirPath().toStdString();
        books_ = std::make_shared<engine::Books>(engine::FindBook(here), engine::FindEarlyBook(here));
    }
    return books_;
}

TEngineWorker& TComputerPlay::Worker()
{
    if (!worker_) {
        worker_ = std::make_unique<TEngineWorker>(Books(), seed_);
        connect(worker_.get(), &TEngineWorker::Answered, this, &TComputerPlay::Answered, Qt::QueuedConnection);
    }
    return *worker_;
}
