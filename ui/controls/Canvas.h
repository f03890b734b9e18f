#pragma once

#include <QColor>
#include <QImage>

#include <functional>

// Draws on a picture. Every shape is filled with the brush and outlined one
// pixel wide with the pen; it is given by two corners, left-top inclusive and
// right-bottom exclusive, in either order. The picture has 32 bits a pixel
// (RGB32 or premultiplied ARGB32) and the colours are opaque; what falls
// outside the picture is cut off.
class TCanvas {
public:
    explicit TCanvas(QImage& picture) : picture_(picture) {}

    QColor BrushColor = Qt::white;
    QColor PenColor = Qt::black;
    // Called after every shape, so the owner can show the change.
    std::function<void()> OnChange;

    void Rectangle(int x1, int y1, int x2, int y2);
    // The corners are rounded by an ellipse cornerWidth by cornerHeight.
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    // The ellipse inscribed in the rectangle.
    void Ellipse(int x1, int y1, int x2, int y2);

private:
    template <typename RowSpan>
    void Fill(int x1, int y1, int x2, int y2, RowSpan rowSpan);

    QImage& picture_;
};
