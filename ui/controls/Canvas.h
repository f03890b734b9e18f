#pragma once

#include <QColor>
#include <QImage>

#include <functional>
#include <vector>

// Where a coordinate in the window's own pixels falls on a picture of the
// given pixel ratio: the picture's pixel whose left (or top) edge is nearest.
int DevicePixels(int coordinate, double ratio);

// One shape as the canvas was asked to draw it, in the window's own pixels,
// its corners in order.
struct TCanvasShape {
    enum class TKind { Rectangle, RoundRect, Ellipse };

    TKind Kind = TKind::Rectangle;
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int CornerWidth = 0;
    int CornerHeight = 0;
    QRgb Brush = 0;
    QRgb Pen = 0;
};

// Draws on a picture. Every shape is filled with the brush and outlined one
// pixel wide with the pen; it is given by two corners, left-top inclusive and
// right-bottom exclusive, in either order. The picture has 32 bits a pixel
// (RGB32 or premultiplied ARGB32) and the colours are opaque; what falls
// outside the picture is cut off.
//
// Coordinates are in the window's own pixels. On a picture of a pixel ratio
// above 1 the shapes are computed at the picture's finer grid, and the
// outline is as many of its pixels wide as fit in one of the window's.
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

    // Draws the shapes the picture shows once more, after the owner has made
    // the picture afresh (blank, at another pixel ratio).
    void Redraw();
    // The picture now comes from elsewhere; nothing drawn before shows.
    void Forget();

private:
    void Add(TCanvasShape shape);
    void Remember(const TCanvasShape& shape);
    void Draw(const TCanvasShape& shape);
    template <typename RowSpan>
    void Fill(const TCanvasShape& shape, RowSpan rowSpan);

    QImage& picture_;
    // The shapes that still show, oldest first: enough to draw the picture
    // again at another pixel ratio.
    std::vector<TCanvasShape> shown_;
};
