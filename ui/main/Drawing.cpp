#include "ui/main/Drawing.h"

#include "core/board.h"
#include "ui/controls/ImagePlus.h"

#include <QPainter>

#include <algorithm>

namespace {

// The value's text over a bar's picture; the clicks go through to the bar.
class TBarText : public QWidget {
public:
    explicit TBarText(TImagePlus& bar) : QWidget(&bar)
    {
        setObjectName("barValue");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, bar.width() - 2, bar.height() - 2);
        QFont bold = font();
        bold.setBold(true);
        bold.setPixelSize(bar.height() * 11 / 20);
        setFont(bold);
    }

    void Show(const QString& text, const QColor& ink)
    {
        text_ = text;
        ink_ = ink;
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(ink_);
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
    QColor ink_;
};

TBarText* BarText(TImagePlus& button)
{
    return static_cast<TBarText*>(button.findChild<QWidget*>("barValue", Qt::FindDirectChildrenOnly));
}

// The disc's box of column x and screen row k (from the top).
struct TCellBox {
    int left, top, right, bottom;
};

TCellBox CellBox(int x, int k, int cellSize)
{
    return {(x - 1) * cellSize + 9, k * cellSize + 10, x * cellSize, (k + 1) * cellSize};
}

const QColor& CellColor(std::uint8_t value)
{
    switch (value) {
    case RedDisc:
        return RedColor;
    case YellowDisc:
        return YellowColor;
    default:
        return SilverColor;
    }
}

} // namespace

void DrawBackground(TImagePlus& img)
{
    TCanvas& canvas = img.Canvas();
    canvas.BrushColor = BlackColor;
    canvas.Rectangle(0, 0, img.width(), img.height());
}

void DrawCells(TCanvas& canvas, const TBoard& board, int cellSize)
{
    // k counts screen rows from the top; the row drawn is y = 6 - k.
    for (int x = 1; x <= Columns; ++x) {
        for (int k = 0; k < Rows; ++k) {
            canvas.BrushColor = CellColor(board.Cell(x, Rows - k));
            const TCellBox box = CellBox(x, k, cellSize);
            canvas.Ellipse(box.left, box.top, box.right, box.bottom);
        }
    }
}

void DrawWinMarks(TCanvas& canvas, const TBoard& board, TDrawingSizes sizes)
{
    const int cell = sizes.CellSize;
    const int inset = sizes.MarkInset;
    canvas.BrushColor = BlackColor;
    for (int x = 1; x <= Columns; ++x) {
        for (int k = 0; k < Rows; ++k) {
            if (board.Cell(x, Rows - k) != WinMark)
                continue;
            // With small cells the corners come reversed; the canvas takes
            // them in either order.
            canvas.Ellipse((x - 1) * cell + 65 - inset, k * cell + 65 - inset, x * cell - inset,
                           (k + 1) * cell - inset);
        }
    }
}

void DrawPlayedMark(TCanvas& canvas, const TBoard& board, int x, int cellSize)
{
    const int y = board.ColHeight(x);
    const TCellBox box = CellBox(x, Rows - y, cellSize);
    const int centreX = (box.left + box.right) / 2;
    const int centreY = (box.top + box.bottom) / 2;
    const int outer = cellSize / 7;
    const int inner = outer * 3 / 5;
    canvas.BrushColor = BlackColor;
    canvas.Ellipse(centreX - outer, centreY - outer, centreX + outer, centreY + outer);
    canvas.BrushColor = CellColor(board.Cell(x, y));
    canvas.Ellipse(centreX - inner, centreY - inner, centreX + inner, centreY + inner);
}

void PaintColumnButton(const QColor& color, TImagePlus& button)
{
    TCanvas& canvas = button.Canvas();
    canvas.BrushColor = BlackColor;
    canvas.Rectangle(0, 0, button.width(), button.height());
    canvas.BrushColor = color;
    canvas.RoundRect(0, 0, button.width() - 2, button.height() - 2, 20, 20);
    if (TBarText* text = BarText(button))
        text->hide();
}

void PaintValuedButton(const TBarValue& value, bool selected, TImagePlus& button)
{
    if (!selected) {
        PaintColumnButton(value.fill, button);
    } else {
        // The frame is as wide as the bar is tall allows, so that compact bars show it too.
        const int frame = std::max(3, button.height() / 10);
        PaintColumnButton(RedColor, button);
        TCanvas& canvas = button.Canvas();
        canvas.BrushColor = value.fill;
        canvas.PenColor = value.fill;
        canvas.RoundRect(frame, frame, button.width() - 2 - frame, button.height() - 2 - frame, 14, 14);
        canvas.PenColor = BlackColor;
    }
    TBarText* text = BarText(button);
    if (!text)
        text = new TBarText(button);
    text->Show(value.text, value.ink);
}
