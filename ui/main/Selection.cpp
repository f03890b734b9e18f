#include "ui/main/Selection.h"

#include "ui/controls/ImagePlus.h"

TColumnSelection::TColumnSelection(const TBoard& board, const std::array<TImagePlus*, Columns>& buttons,
                                   std::function<QColor(int column)> restColour)
    : board_(board), buttons_(buttons), restColour_(std::move(restColour))
{
}

void TColumnSelection::PointerEntered(int column)
{
    byKeys_ = false;
    if (selected_ != 0 && selected_ != column)
        Paint(selected_, false);
    Paint(column, true);
    if (selected_ != column) {
        selected_ = column;
        emit SelectedColumnChanged(column);
    }
}

void TColumnSelection::PointerLeft(int column)
{
    // The keys may have taken the red bar over; they keep it.
    const bool keysHoldIt = byKeys_ && selected_ == column;
    Paint(column, keysHoldIt);
    if (selected_ == column && !byKeys_) {
        selected_ = 0;
        emit SelectedColumnChanged(0);
    }
}

int TColumnSelection::Open(int from, int direction) const
{
    for (int column = from; column >= 1 && column <= Columns; column += direction)
        if (!board_.ColumnFull(column))
            return column;
    return 0;
}

int TColumnSelection::Step(int direction)
{
    const int from = selected_ != 0 ? selected_ : lastKeys_;
    if (from == 0)
        return direction > 0 ? First() : Last();
    const int next = Open(from + direction, direction);
    return ByKeys(next != 0 ? next : (board_.ColumnFull(from) ? Open(from, -direction) : from));
}

int TColumnSelection::First()
{
    return ByKeys(Open(1, 1));
}

int TColumnSelection::Last()
{
    return ByKeys(Open(Columns, -1));
}

bool TColumnSelection::BoardChanged()
{
    if (!byKeys_ || selected_ == 0 || !board_.ColumnFull(selected_))
        return false;
    // The nearest open column; of two as near, the left one.
    for (int distance = 1; distance < Columns; ++distance)
        for (int column : {selected_ - distance, selected_ + distance})
            if (column >= 1 && column <= Columns && !board_.ColumnFull(column)) {
                ByKeys(column);
                return true;
            }
    ByKeys(0);
    return true;
}

int TColumnSelection::ByKeys(int column)
{
    byKeys_ = column != 0;
    lastKeys_ = column;
    Select(column);
    return column;
}

void TColumnSelection::Select(int column)
{
    if (selected_ != 0 && selected_ != column)
        Paint(selected_, false);
    if (column != 0)
        Paint(column, true);
    if (column != selected_) {
        selected_ = column;
        emit SelectedColumnChanged(column);
    }
}

void TColumnSelection::SetValue(int column, const std::optional<TBarValue>& value)
{
    if (values_[column - 1] == value)
        return;
    values_[column - 1] = value;
    Paint(column, column == selected_);
}

void TColumnSelection::PaintRest(int column, const QColor& rest) const
{
    Paint(column, false, rest);
}

void TColumnSelection::Paint(int column, bool selected) const
{
    Paint(column, selected, selected ? RedColor : restColour_(column));
}

void TColumnSelection::Paint(int column, bool selected, const QColor& plain) const
{
    if (const auto& value = values_[column - 1])
        PaintValuedButton(*value, selected, *buttons_[column - 1]);
    else
        PaintColumnButton(plain, *buttons_[column - 1]);
}
