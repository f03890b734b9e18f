#include "ui/main/Shape.h"

#include "ui/controls/Canvas.h"

#include <QPainter>

#include <algorithm>

TShape::TShape(TKind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
}

void TShape::SetColors(const QColor& brush, const QColor& pen)
{
    brush_ = brush;
    pen_ = pen;
    Redraw();
}

void TShape::resizeEvent(QResizeEvent*)
{
    Redraw();
}

void TShape::paintEvent(QPaintEvent*)
{
    // The window may have moved to a screen of another pixel ratio.
    if (picture_.devicePixelRatio() != devicePixelRatio())
        Draw();
    QPainter(this).drawImage(0, 0, picture_);
}

void TShape::Redraw()
{
    Draw();
    update();
}

// Drawn at the screen's pixel ratio, so that the corners are as fine as the
// screen's grid.
void TShape::Draw()
{
    const double ratio = devicePixelRatio();
    picture_ = QImage(DevicePixels(width(), ratio), DevicePixels(height(), ratio),
                      QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::transparent);
    TCanvas canvas(picture_);
    canvas.BrushColor = brush_;
    canvas.PenColor = pen_;
    if (kind_ == TKind::Rectangle) {
        canvas.Rectangle(0, 0, width(), height());
    } else {
        // The corners are rounded by a quarter of the shorter side.
        const int corner = std::min(width(), height()) / 4;
        canvas.RoundRect(0, 0, width(), height(), corner, corner);
    }
}
