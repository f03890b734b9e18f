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

void TBoard::Clear()
{
    colHeight_.fill(0);
    cells_.fill(Empty);
}
