#include "ui/dialogs/Scale.h"

#include "ui/controls/Fonts.h"

#include <QWidget>

#include <cmath>

void CentreOnParent(QWidget& dialog)
{
    const QWidget* parent = dialog.parentWidget();
    if (!parent)
        return;
    const QRect window = parent->window()->frameGeometry();
    const QSize size = dialog.frameGeometry().size();
    dialog.move(window.x() + (window.width() - size.width()) / 2,
                window.y() + (window.height() - size.height()) / 2);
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
