#include "ui/study/Review.h"

#include "core/record.h"

#include <algorithm>

TBoard PlayedBoard(const std::vector<int>& moves, int beginner, std::size_t discs)
{
    TBoard board;
    for (std::size_t n = 0; n < std::min(discs, moves.size()); ++n)
        board.Drop(moves[n], static_cast<std::uint8_t>(PlayerOfDisc(beginner, n + 1)));
    return board;
}

int PlayerOfDisc(int beginner, std::size_t disc)
{
    return disc % 2 == 1 ? beginner : 3 - beginner;
}

std::string RecordUpTo(const std::vector<int>& moves, std::size_t discs)
{
    return RecordText(std::vector<int>(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(std::min(discs, moves.size()))));
}
