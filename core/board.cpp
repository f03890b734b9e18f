#include "core/board.h"

#include <algorithm>

bool TBoard::Full() const
{
    return std::all_of(colHeight_.begin(), colHeight_.end(),
                       [](std::uint8_t h) { return h == Rows; });
}

int TBoard::Drop(int x, std::uint8_t value)
{
    const int y = ++colHeight_[x - 1];
    Set(x, y, value);
    return y;
}

std::uint8_t TBoard::Lift(int x)
{
    const int y = colHeight_[x - 1]--;
    const std::uint8_t value = Cell(x, y);
    Set(x, y, Empty);
    return value;
}

void TBoard::Clear()
{
    colHeight_.fill(0);
    cells_.fill(Empty);
}
