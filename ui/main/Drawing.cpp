#include "ui/main/Drawing.h"

#include "core/board.h"
#include "ui/controls/ImagePlus.h"

namespace {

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
            canvas.Ellipse((x - 1) * cellSize + 9, k * cellSize + 10, x * cellSize, (k + 1) * cellSize);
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

void PaintColumnButton(const QColor& color, TImagePlus& button)
{
    TCanvas& canvas = button.Canvas();
    canvas.BrushColor = BlackColor;
    canvas.Rectangle(0, 0, button.width(), button.height());
    canvas.BrushColor = color;
    canvas.RoundRect(0, 0, button.width() - 2, button.height() - 2, 20, 20);
}
