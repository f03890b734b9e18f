#include "engine/position.h"

namespace engine {

Position Position::FromMoves(std::string_view digits) {
    Position position;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::string where = "move " + std::to_string(i + 1);
        const char digit = digits[i];
        if (digit < '1' || digit > '7') throw InvalidPosition(where + ": '" + digit + "' is not a column 1..7");
        const int column = digit - '1';
        if (!position.CanPlay(column)) throw InvalidPosition(where + ": column " + digit + " is full");
        if (position.IsWinningMove(column)) throw InvalidPosition(where + " completes a four: the game is over");
        position.Play(column);
    }
    return position;
}

Position Position::FromCells(const std::array<std::uint8_t, Cells>& cells) {
    Bits first = 0;
    Bits second = 0;
    for (int column = 0; column < Width; ++column) {
        bool gap = false;
        for (int row = 0; row < Height; ++row) {
            const std::uint8_t value = cells[row * Width + column];
            if (value > 2) throw InvalidPosition("a cell holds " + std::to_string(value) + ", not 0, 1 or 2");
            if (value == 0) {
                gap = true;
                continue;
            }
            if (gap) throw InvalidPosition("a disc floats in column " + std::to_string(column + 1));
            (value == 1 ? first : second) |= Bits{1} << (column * (Height + 1) + row);
        }
    }
    const int firsts = std::popcount(first);
    const int seconds = std::popcount(second);
    if (firsts != seconds && firsts != seconds + 1)
        throw InvalidPosition(std::to_string(firsts) + " discs of the first player against " +
                              std::to_string(seconds) + " of the second cannot arise");
    if (HasFour(first) || HasFour(second)) throw InvalidPosition("the board holds a four: the game is over");
    Position position;
    position.occupied_ = first | second;
    position.moves_ = firsts + seconds;
    position.mine_ = position.moves_ % 2 == 0 ? first : second;
    return position;
}

}  // namespace engine
