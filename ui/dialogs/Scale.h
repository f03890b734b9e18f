#pragma once

#include <QFont>
#include <QRect>

class QWidget;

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
