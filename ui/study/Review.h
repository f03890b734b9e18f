#pragma once

#include "core/board.h"

#include <string>
#include <vector>

// The board after the first `discs` of `moves` (columns 1..7), the
// beginner's discs `beginner` (1 red, 2 yellow): the game's position then.
TBoard PlayedBoard(const std::vector<int>& moves, int beginner, std::size_t discs);
// The player, 1 or 2, who drops disc `disc` (counted from 1).
int PlayerOfDisc(int beginner, std::size_t disc);
// The record of the first `discs` of `moves`.
std::string RecordUpTo(const std::vector<int>& moves, std::size_t discs);
