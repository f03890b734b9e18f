#pragma once

#include "core/board.h"

#include "ui/main/Drawing.h"

#include <QColor>
#include <QObject>

#include <array>
#include <functional>
#include <optional>

class TImagePlus;

// The column that the pointer or the keyboard selects on the board, shown
// red on its button. Pointer and keys share it, so that only the last one
// used shows a red bar.
class TColumnSelection : public QObject {
    Q_OBJECT
public:
    // `restColour` is a button's colour when nothing selects it.
    TColumnSelection(const TBoard& board, const std::array<TImagePlus*, Columns>& buttons,
                     std::function<QColor(int column)> restColour);

    // 1..7; 0 for none.
    int Selected() const { return selected_; }

    void PointerEntered(int column);
    void PointerLeft(int column);
    // The next open column to the left (-1) or right (+1) of the selected
    // one, or of the one the keys selected last; from none, the first or the
    // last open column. Returns the column selected, 0 if none is open.
    int Step(int direction);
    int First();
    int Last();
    // A column selected by the keys that has filled gives way to the nearest
    // open one; returns whether the selection moved.
    bool BoardChanged();

    // A value shown on the column's bar in place of its rest colour; none
    // takes it off.
    void SetValue(int column, const std::optional<TBarValue>& value);
    // Paints a column that nothing selects in `rest`, or in its value.
    void PaintRest(int column, const QColor& rest) const;

signals:
    void SelectedColumnChanged(int column);

private:
    int Open(int from, int direction) const;
    int ByKeys(int column);
    void Select(int column);
    void Paint(int column, bool selected) const;
    // In its value where it has one, else in `plain`.
    void Paint(int column, bool selected, const QColor& plain) const;

    const TBoard& board_;
    std::array<TImagePlus*, Columns> buttons_;
    std::function<QColor(int)> restColour_;
    int selected_ = 0;
    bool byKeys_ = false;
    // Where the keys go on from once the pointer has taken the selection away.
    int lastKeys_ = 0;
    // Index 0 is column 1.
    std::array<std::optional<TBarValue>, Columns> values_{};
};
