#include "ui/motion/Motion.h"

#include "ui/controls/Settings.h"

#include "core/game.h"
#include "ui/controls/Canvas.h"
#include "ui/controls/ImagePlus.h"
#include "ui/motion/Fall.h"
#include "ui/motion/HeldEffects.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const QString AnimationKey = "animacja";

int FrameMs(const QScreen* screen)
{
    const double rate = screen ? screen->refreshRate() : 60.0;
    return std::max(1, static_cast<int>(std::floor(1000.0 / std::max(1.0, rate))));
}

bool IsInput(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::ShortcutOverride || type == QEvent::MouseButtonPress
        || type == QEvent::MouseButtonDblClick;
}

} // namespace

TMotion::TMotion(const TGame& game, THeldEffects& effects, TImagePlus& board, const TDrawingSizes& sizes,
                 TSettings& settings)
    : QObject(&board), game_(game), effects_(effects), board_(board), sizes_(sizes), settings_(settings),
      on_(settings.Switch(AnimationKey))
{
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, &TMotion::Step);
    effects_.Interrupted = [this] { Land(); };
}

TMotion::~TMotion()
{
    effects_.Interrupted = nullptr;
}

void TMotion::SetOn(bool on)
{
    if (on == on_)
        return;
    Land();
    on_ = on;
    settings_.SetSwitch(AnimationKey, on);
}

void TMotion::Drop(const std::function<void()>& drop, bool byPerson)
{
    Land();
    const std::size_t before = game_.Moves().size();
    const int player = game_.CurrentPlayer();
    if (on_) {
        before_ = board_.Picture();
        effects_.Hold();
    }
    drop();
    effects_.StopHolding();
    if (game_.Moves().size() == before) {
        effects_.Release();
        before_ = QImage();
        if (byPerson)
            emit Refused();
        return;
    }
    const int column = game_.Moves().back();
    const TLanding::TEnd end = !game_.GameOver() ? TLanding::TEnd::None
        : game_.IsDraw()                         ? TLanding::TEnd::Draw
                                                 : TLanding::TEnd::Win;
    landing_ = {column, game_.Board().ColHeight(column), player, end};
    if (on_)
        Fall();
    else
        emit Landed(landing_);
}

void TMotion::Fall()
{
    // From the row just above the board down to the landing cell.
    cells_ = Rows - landing_.row + 1;
    frame_ = before_;
    clock_.start();
    // Every event passes here during the fall: the board's paints show the
    // frame, and input lands the disc first.
    QCoreApplication::instance()->installEventFilter(this);
    frameMs_ = FrameMs(board_.screen());
    frames_.start(frameMs_);
    Step();
}

void TMotion::Step()
{
    const double ms = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    if (ms >= FallMs(cells_)) {
        Land();
        return;
    }
    const int top = static_cast<int>(std::lround((Fallen(ms, cells_) - 1.0) * CellSize()));
    DrawFrame(top);
    emit FrameDrawn(ms, top);
    // The last frame waits no longer than the fall lasts.
    const int left = static_cast<int>(std::ceil(FallMs(cells_) - ms));
    if (left < frameMs_)
        frames_.start(left);
}

// The strip of the disc's column as it was before the drop, and the disc.
void TMotion::DrawFrame(int top)
{
    const QImage& before = before_;
    const double ratio = before.devicePixelRatio();
    const int from = std::clamp(DevicePixels(StripLeft(), ratio), 0, before.width());
    const int to = std::clamp(DevicePixels(StripLeft() + CellSize(), ratio), from, before.width());
    const auto bytes = static_cast<std::size_t>(to - from) * sizeof(QRgb);
    for (int y = 0; y < before.height(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(frame_.scanLine(y)) + from,
                    reinterpret_cast<const QRgb*>(before.constScanLine(y)) + from, bytes);
    TCanvas canvas(frame_);
    canvas.BrushColor = landing_.player == 1 ? RedColor : YellowColor;
    canvas.Ellipse(StripLeft() + 9, top + 10, StripLeft() + CellSize(), top + CellSize());
    board_.update(StripLeft(), 0, CellSize(), board_.height());
}

void TMotion::Land()
{
    if (!Falling())
        return;
    frames_.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    frame_ = QImage();
    before_ = QImage();
    effects_.Release();
    board_.update();
    emit Landed(landing_);
}

bool TMotion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &board_ && event->type() == QEvent::Paint) {
        QPainter painter(&board_);
        painter.drawImage(0, 0, frame_);
        return true;
    }
    if (IsInput(event->type()))
        Land();
    return QObject::eventFilter(watched, event);
}
