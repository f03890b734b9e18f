#include "ui/controls/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels [from, to) of one row of a shape, relative to its box.
struct TSpan {
    int from = 0;
    int to = 0;
};

// Row `row` of the ellipse inscribed in a box w by h: the pixels whose
// centres lie inside it. Computed from the middle out, so it is symmetric.
TSpan EllipseRow(int w, int h, int row)
{
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    const double dy = (row + 0.5 - ry) / ry;
    const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    const int from = static_cast<int>(std::ceil(rx - 0.5 - half - 1e-9));
    return {from, w - from};
}

// Pixels [from, to) of a picture row of the given width, cut at its ends.
void FillRow(QRgb* line, int width, int from, int to, QRgb colour)
{
    std::fill(line + std::clamp(from, 0, width), line + std::clamp(to, 0, width), colour);
}

// The outline's width in the picture's pixels: one of the window's pixels,
// rounded down so that it never grows wider.
int PenWidth(double ratio)
{
    return std::max(1, static_cast<int>(std::floor(ratio + 1e-9)));
}

bool SameArea(const TCanvasShape& a, const TCanvasShape& b)
{
    return a.Kind == b.Kind && a.Left == b.Left && a.Top == b.Top && a.Right == b.Right
        && a.Bottom == b.Bottom && a.CornerWidth == b.CornerWidth && a.CornerHeight == b.CornerHeight;
}

} // namespace

int DevicePixels(int coordinate, double ratio)
{
    return static_cast<int>(std::floor(coordinate * ratio + 0.5));
}

template <typename RowSpan>
void TCanvas::Fill(const TCanvasShape& shape, RowSpan rowSpan)
{
    const double ratio = picture_.devicePixelRatio();
    const int left = DevicePixels(shape.Left, ratio);
    const int top = DevicePixels(shape.Top, ratio);
    const int w = DevicePixels(shape.Right, ratio) - left;
    const int h = DevicePixels(shape.Bottom, ratio) - top;
    if (w <= 0 || h <= 0)
        return;

    std::vector<TSpan> rows(static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row)
        rows[static_cast<std::size_t>(row)] = rowSpan(w, h, row);

    // A pixel of the shape is outline when it is within the pen's width of
    // the outside, along its row or its column. Rows are written straight
    // into the picture: a painter per shape and two fills per row cost more
    // than the drawing itself.
    const int pen = PenWidth(ratio);
    const int pictureWidth = picture_.width();
    const TSpan none;
    const auto rowAt = [&](int row) -> const TSpan& {
        return row >= 0 && row < h ? rows[static_cast<std::size_t>(row)] : none;
    };
    for (int row = std::max(0, -top); row < std::min(h, picture_.height() - top); ++row) {
        const TSpan& span = rowAt(row);
        if (span.from >= span.to)
            continue;
        int innerFrom = span.from + pen;
        int innerTo = span.to - pen;
        for (int step = 1; step <= pen; ++step) {
            innerFrom = std::max({innerFrom, rowAt(row - step).from, rowAt(row + step).from});
            innerTo = std::min({innerTo, rowAt(row - step).to, rowAt(row + step).to});
        }
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(top + row));
        FillRow(line, pictureWidth, left + span.from, left + span.to, shape.Pen);
        if (innerFrom < innerTo)
            FillRow(line, pictureWidth, left + innerFrom, left + innerTo, shape.Brush);
    }
}

void TCanvas::Draw(const TCanvasShape& shape)
{
    switch (shape.Kind) {
    case TCanvasShape::TKind::Rectangle:
        Fill(shape, [](int w, int, int) { return TSpan{0, w}; });
        break;
    case TCanvasShape::TKind::RoundRect: {
        const double ratio = picture_.devicePixelRatio();
        const int cornerWidth = DevicePixels(shape.CornerWidth, ratio);
        const int cornerHeight = DevicePixels(shape.CornerHeight, ratio);
        Fill(shape, [cornerWidth, cornerHeight](int w, int h, int row) {
            const int cw = std::clamp(cornerWidth, 0, w);
            const int ch = std::clamp(cornerHeight, 0, h);
            // The top rows follow the upper half of the corner ellipse, the
            // bottom rows its lower half; the rows between are straight.
            int inset = 0;
            if (row < ch / 2)
                inset = EllipseRow(cw, ch, row).from;
            else if (row >= h - ch / 2)
                inset = EllipseRow(cw, ch, row - (h - ch)).from;
            return TSpan{inset, w - inset};
        });
        break;
    }
    case TCanvasShape::TKind::Ellipse:
        Fill(shape, EllipseRow);
        break;
    }
}

// A shape hides every earlier one of the same kind over the same area, and a
// rectangle over the whole picture hides everything before it.
void TCanvas::Remember(const TCanvasShape& shape)
{
    const double ratio = picture_.devicePixelRatio();
    const bool coversAll = shape.Kind == TCanvasShape::TKind::Rectangle
        && DevicePixels(shape.Left, ratio) <= 0 && DevicePixels(shape.Top, ratio) <= 0
        && DevicePixels(shape.Right, ratio) >= picture_.width()
        && DevicePixels(shape.Bottom, ratio) >= picture_.height();
    if (coversAll)
        shown_.clear();
    else
        std::erase_if(shown_, [&](const TCanvasShape& earlier) { return SameArea(earlier, shape); });
    shown_.push_back(shape);
}

void TCanvas::Add(TCanvasShape shape)
{
    shape = {shape.Kind,
             std::min(shape.Left, shape.Right),
             std::min(shape.Top, shape.Bottom),
             std::max(shape.Left, shape.Right),
             std::max(shape.Top, shape.Bottom),
             shape.CornerWidth,
             shape.CornerHeight,
             BrushColor.rgb(),
             PenColor.rgb()};
    if (shape.Left == shape.Right || shape.Top == shape.Bottom)
        return;
    Remember(shape);
    Draw(shape);
    if (OnChange)
        OnChange();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Add({TCanvasShape::TKind::Rectangle, x1, y1, x2, y2});
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    Add({TCanvasShape::TKind::RoundRect, x1, y1, x2, y2, cornerWidth, cornerHeight});
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Add({TCanvasShape::TKind::Ellipse, x1, y1, x2, y2});
}

void TCanvas::Redraw()
{
    for (const TCanvasShape& shape : shown_)
        Draw(shape);
}

void TCanvas::Forget()
{
    shown_.clear();
}
