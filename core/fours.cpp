#include "core/fours.h"

namespace {

TWindow Line(int x, int y, int dx, int dy)
{
    return {TCellPos{x, y}, TCellPos{x + dx, y + dy},
            TCellPos{x + 2 * dx, y + 2 * dy}, TCellPos{x + 3 * dx, y + 3 * dy}};
}

std::array<TWindow, WindowCount> BuildWindows()
{
    std::array<TWindow, WindowCount> windows{};
    int i = 0;
    for (int x = 1; x <= 7; ++x)
        for (int y = 1; y <= 3; ++y)
            windows[i++] = Line(x, y, 0, 1);
    for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 6; ++y)
            windows[i++] = Line(x, y, 1, 0);
    for (int x = 1; x <= 4; ++x)
        for (int y = 3; y >= 1; --y)
            windows[i++] = Line(x, y, 1, 1);
    for (int x = 7; x >= 4; --x)
        for (int y = 1; y <= 3; ++y)
            windows[i++] = Line(x, y, -1, 1);
    return windows;
}

bool AllEqual(const TBoard& board, const TWindow& window, std::uint8_t value)
{
    for (const TCellPos& c : window)
        if (board.Cell(c.x, c.y) != value)
            return false;
    return true;
}

} // namespace

const std::array<TWindow, WindowCount>& AllWindows()
{
    static const std::array<TWindow, WindowCount> windows = BuildWindows();
    return windows;
}

std::optional<TWindow> CheckWin(const TBoard& board)
{
    for (const TWindow& window : AllWindows())
        if (AllEqual(board, window, RedDisc) || AllEqual(board, window, YellowDisc))
            return window;
    return std::nullopt;
}

void MarkWin(TBoard& board, const TWindow& window)
{
    for (const TCellPos& c : window)
        board.Set(c.x, c.y, WinMark);
}

bool IsDrawn(const TBoard& board)
{
    return board.Full() && !CheckWin(board);
}
