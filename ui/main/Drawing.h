#pragma once

#include <QColor>
#include <QString>

class TBoard;
class TCanvas;
class TImagePlus;

inline const QColor SilverColor{192, 192, 192};
inline const QColor RedColor{255, 0, 0};
inline const QColor YellowColor{255, 255, 0};
inline const QColor BlackColor{0, 0, 0};
inline const QColor ColumnGrey{121, 121, 121};

// The pitch of the board's cells and the inset of the winning dots.
struct TDrawingSizes {
    int CellSize = 100;
    int MarkInset = 27;
};

inline constexpr TDrawingSizes FullSizes{100, 27};
inline constexpr TDrawingSizes CompactSizes{50, 27};

// Fills the board picture black.
void DrawBackground(TImagePlus& img);
// Paints all 42 cells: silver, red or yellow.
void DrawCells(TCanvas& canvas, const TBoard& board, int cellSize);
// Paints a black dot on every cell of the winning four.
void DrawWinMarks(TCanvas& canvas, const TBoard& board, TDrawingSizes sizes);
// A black ring on the top disc of column x: the disc just played in a
// reviewed position.
void DrawPlayedMark(TCanvas& canvas, const TBoard& board, int x, int cellSize);
// A rounded bar of the given colour in a black frame, without a value's text.
void PaintColumnButton(const QColor& color, TImagePlus& button);

// What a bar shows while the game is studied: a column's value for the
// player to move, in its colour and a short text.
struct TBarValue {
    QColor fill;
    QColor ink;
    QString text;

    bool operator==(const TBarValue&) const = default;
};

// The bar in the value's colour with its text; a selected one keeps a red frame.
void PaintValuedButton(const TBarValue& value, bool selected, TImagePlus& button);