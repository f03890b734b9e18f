#include "ui/dialogs/Scale.h"

#include "ui/controls/Fonts.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

class TCentring : public QObject {
public:
    explicit TCentring(QWidget& dialog) : QObject(&dialog), dialog_(dialog)
    {
        Centre(GuessedFrame());
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Until the window manager frames the dialog, its frame is unknown
        // and reads as none. Once it is known the dialog is the user's to move.
        const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        const QSize frame = dialog_.frameGeometry().size();
        if (!placed || frame == dialog_.size())
            return false;
        if (frame != frame_)
            Centre(frame);
        dialog_.removeEventFilter(this);
        return false;
    }

private:
    QSize GuessedFrame() const
    {
        if (dialog_.windowFlags().testFlag(Qt::FramelessWindowHint))
            return dialog_.size();
        const QWidget* window = dialog_.parentWidget()->window();
        return dialog_.size() + window->frameGeometry().size() - window->size();
    }

    void Centre(QSize frame)
    {
        frame_ = frame;
        const QWidget* parent = dialog_.parentWidget()->window();
        const QRect window = parent->frameGeometry();
        const QRect centred(window.x() + (window.width() - frame.width()) / 2,
                            window.y() + (window.height() - frame.height()) / 2, frame.width(), frame.height());
        dialog_.move(KeptOnScreen(centred, parent->screen()->availableGeometry(), parent->devicePixelRatioF()));
    }

    QWidget& dialog_;
    // The outer size the dialog was last centred by.
    QSize frame_;
};

} // namespace

QPoint KeptOnScreen(const QRect& frame, const QRect& screen, double factor)
{
    if (factor == 1.0)
        return frame.topLeft();
    const auto place = [](int at, int size, int low, int room) {
        return size > room ? low : std::clamp(at, low, low + room - size);
    };
    return {place(frame.x(), frame.width(), screen.x(), screen.width()),
            place(frame.y(), frame.height(), screen.y(), screen.height())};
}

void CentreOnParent(QWidget& dialog)
{
    if (dialog.parentWidget())
        new TCentring(dialog);
}

TScale::TScale(const QWidget& widget) : factor_(widget.logicalDpiY() / 96.0)
{
}

int TScale::operator()(int pixels) const
{
    return static_cast<int>(std::lround(pixels * factor_));
}

QRect TScale::Rect(int left, int top, int width, int height) const
{
    return {(*this)(left), (*this)(top), (*this)(width), (*this)(height)};
}

QFont TScale::Font(int pixels) const
{
    // Narrow enough for texts measured against the classic 8-point dialog
    // font.
    QFont font(SansFamily());
    font.setPixelSize((*this)(pixels));
    return font;
}
