#pragma once

#include <cstdint>
#include <vector>

// The game's sounds, made by computation: 16-bit stereo samples,
// interleaved left first. Standard C++ alone.
inline constexpr int SampleRate = 48000;
using TPcm = std::vector<std::int16_t>;

// A disc landing in column 1..7, row 1..6 (from the bottom): column 1 on the
// left, 4 in the middle, 7 on the right; a higher row a higher note; each
// player's colour a timbre of its own.
TPcm DiscSound(int column, int row, int player, int rate = SampleRate);
// The note of a disc in `row`, in hertz.
double DiscPitch(int row);
// A rising chord for a win, two falling notes for a draw, a low buzz for a
// key or a click that did nothing.
TPcm WinSound(int rate = SampleRate);
TPcm DrawSound(int rate = SampleRate);
TPcm RefusalSound(int rate = SampleRate);
