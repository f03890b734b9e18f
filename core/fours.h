#pragma once

#include "core/board.h"

#include <array>
#include <optional>

struct TCellPos {
    int x;
    int y;
    bool operator==(const TCellPos&) const = default;
};

// Four cells in a line, in the order they are tested and marked.
using TWindow = std::array<TCellPos, 4>;

inline constexpr int WindowCount = 69;

// Every window in search order: 21 vertical, 24 horizontal, 12 rising
// diagonals, 12 falling diagonals.
const std::array<TWindow, WindowCount>& AllWindows();

// The first window holding four discs of one player, if any.
std::optional<TWindow> CheckWin(const TBoard& board);

// Sets the window's four cells to WinMark.
void MarkWin(TBoard& board, const TWindow& window);

// Board full and no four on it.
bool IsDrawn(const TBoard& board);
