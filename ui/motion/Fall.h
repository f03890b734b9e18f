#pragma once

// A disc falls from rest under a constant pull, so that the longest fall of
// the board, from just above it to its bottom row, takes LongestFallMs:
// under a quarter of a second, with room for a late last frame.
// Distances are in cells, whatever a cell's size on the screen.
inline constexpr double LongestFallMs = 240.0;
inline constexpr int LongestFallCells = 7 - 1;

// How long a fall of `cells` cells takes.
double FallMs(int cells);
// How far the disc has fallen after `ms`, at most `cells`.
double Fallen(double ms, int cells);
