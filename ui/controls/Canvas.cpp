#include "ui/controls/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

} // namespace

template <typename RowSpan>
void TCanvas::Fill(int x1, int y1, int x2, int y2, RowSpan rowSpan)
{
    const auto [left, right] = std::minmax(x1, x2);
    const auto [top, bottom] = std::minmax(y1, y2);
    const int w = right - left;
    const int h = bottom - top;
    if (w <= 0 || h <= 0)
        return;

    std::vector<TSpan> rows(static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row)
        rows[static_cast<std::size_t>(row)] = rowSpan(w, h, row);

    // A pixel of the shape is outline when it touches the outside across
    // an edge: at either end of its row, or beyond the row above or below.
    // Rows are written straight into the picture: a painter per shape and
    // two fills per row cost more than the drawing itself.
    const QRgb pen = PenColor.rgb();
    const QRgb brush = BrushColor.rgb();
    const int pictureWidth = picture_.width();
    const TSpan none;
    for (int row = std::max(0, -top); row < std::min(h, picture_.height() - top); ++row) {
        const TSpan& span = rows[static_cast<std::size_t>(row)];
        if (span.from >= span.to)
            continue;
        const TSpan& above = row > 0 ? rows[static_cast<std::size_t>(row - 1)] : none;
        const TSpan& below = row + 1 < h ? rows[static_cast<std::size_t>(row + 1)] : none;
        const int innerFrom = std::max({span.from + 1, above.from, below.from});
        const int innerTo = std::min({span.to - 1, above.to, below.to});
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(top + row));
        FillRow(line, pictureWidth, left + span.from, left + span.to, pen);
        if (innerFrom < innerTo)
            FillRow(line, pictureWidth, left + innerFrom, left + innerTo, brush);
    }
    if (OnChange)
        OnChange();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Fill(x1, y1, x2, y2, [](int w, int, int) { return TSpan{0, w}; });
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    Fill(x1, y1, x2, y2, [cornerWidth, cornerHeight](int w, int h, int row) {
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
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Fill(x1, y1, x2, y2, EllipseRow);
}
