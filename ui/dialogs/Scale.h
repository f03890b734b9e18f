#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// Moves a dialog into the middle of its parent's window. Qt's own placement
// guesses a title bar where no window manager draws one.
void CentreOnParent(QWidget& dialog);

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
