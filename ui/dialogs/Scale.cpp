#include "ui/dialogs/Scale.h"

#include "ui/controls/Fonts.h"

#include <QEvent>
#include <QWidget>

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
        const QRect window = dialog_.parentWidget()->window()->frameGeometry();
        dialog_.move(window.x() + (window.width() - frame.width()) / 2,
                     window.y() + (window.height() - frame.height()) / 2);
    }

    QWidget& dialog_;
    // The outer size the dialog was last centred by.
    QSize frame_;
};

} // namespace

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
