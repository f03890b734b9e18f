#pragma once

#include "engine/position.h"

#include <random>
#include <string>

namespace engine {

// Random games stopped after `discs` discs, none of them over: the moves
// as digits. A move that would win is never played, so every prefix is a
// position the engine accepts.
inline std::string RandomLine(std::mt19937& random, int discs) {
    for (;;) {
        Position position;
        std::string line;
        while (static_cast<int>(line.size()) < discs) {
            int options[Width];
            int count = 0;
            for (int column = 0; column < Width; ++column)
                if (position.CanPlay(column) && !position.IsWinningMove(column)) options[count++] = column;
            if (count == 0) break;
            const int column = options[std::uniform_int_distribution<int>(0, count - 1)(random)];
            position.Play(column);
            line += static_cast<char>('1' + column);
        }
        if (static_cast<int>(line.size()) == discs) return line;
    }
}

}  // namespace engine
