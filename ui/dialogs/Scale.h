#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>

class QWidget;

// Places a dialog, before it is shown, in the middle of its parent's window,
// both measured by their outer frames. A window manager heeds a place only
// when it is asked for before the window is mapped, and the dialog's frame
// is not known then: it is taken to be like the parent's, and the place is
// corrected once, when the window manager has framed the dialog otherwise.
void CentreOnParent(QWidget& dialog);

// Where a window whose outer frame is `frame` goes on a screen scaled by a
// factor other than 1: wholly on the screen where it fits, else its top-left
// corner, and with it the title bar, on it. At the screen's own pixels
// (factor 1) the place asked for stands.
QPoint KeptOnScreen(const QRect& frame, const QRect& screen, double factor);

// The dialogs are laid out in pixels for 96 dpi and grow with the system's
// text size, read from the logical DPI of the widget's screen.
class TScale {
public:
    explicit TScale(const QWidget& widget);

    int operator()(int pixels) const;
    QRect Rect(int left, int top, int width, int height) const;
    // The dialogs' font, its characters the given number of pixels high at
    // 96 dpi.
    QFont Font(int pixels) const;

private:
    double factor_;
};
