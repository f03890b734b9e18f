#include "reference.h"

#include <algorithm>

namespace reference {

namespace {

constexpr int Unknown = -1000;

// Scores: +(43 - m) for a win of the mover on move m, -(43 - m) for a loss, 0 a draw.
int Negamax(Board& board, int alpha, int beta) {
    if (board.moves == 42) return 0;
    for (int column = 0; column < 7; ++column) {
        if (board.heights[column] == 6) continue;
        board.Play(column);
        const bool wins = board.FourThrough(column, board.heights[column] - 1);
        board.Undo(column);
        if (wins) return 43 - (board.moves + 1);
    }
    int best = Unknown;
    for (const int column : {3, 2, 4, 1, 5, 0, 6}) {
        if (board.heights[column] == 6) continue;
        board.Play(column);
        const int score = -Negamax(board, -beta, -alpha);
        board.Undo(column);
        best = std::max(best, score);
        alpha = std::max(alpha, score);
        if (alpha >= beta) break;
    }
    return best;
}

std::string Field(int score) {
    if (score == 0) return "0";
    return (score > 0 ? "+" : "-") + std::to_string(43 - std::abs(score));
}

}  // namespace

bool Board::Play(int column) {
    if (heights[column] == 6) return false;
    cells[column][heights[column]++] = Mover();
    ++moves;
    return true;
}

void Board::Undo(int column) {
    cells[column][--heights[column]] = 0;
    --moves;
}

bool Board::FourThrough(int column, int row) const {
    const int who = cells[column][row];
    for (const auto& [dc, dr] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}}) {
        int run = 1;
        for (const int sign : {1, -1}) {
            for (int c = column + sign * dc, r = row + sign * dr;
                 c >= 0 && c < 7 && r >= 0 && r < 6 && cells[c][r] == who; c += sign * dc, r += sign * dr)
                ++run;
        }
        if (run >= 4) return true;
    }
    return false;
}

Board FromMoves(const std::string& digits) {
    Board board;
    for (const char digit : digits) board.Play(digit - '1');
    return board;
}

std::array<std::string, 7> Values(Board board) {
    std::array<std::string, 7> values;
    for (int column = 0; column < 7; ++column) {
        if (!board.Play(column)) {
            values[column] = "x";
            continue;
        }
        const int score = board.FourThrough(column, board.heights[column] - 1) ? 43 - board.moves
                                                                             : -Negamax(board, -100, 100);
        board.Undo(column);
        values[column] = Field(score);
    }
    return values;
}

bool WinsWithin(Board& board, int discs) {
    for (int column = 0; column < 7 && discs > 0; ++column) {
        if (!board.Play(column)) continue;
        bool wins = board.FourThrough(column, board.heights[column] - 1);
        if (!wins && discs > 1 && board.moves < 42) {
            wins = true;
            for (int reply = 0; reply < 7 && wins; ++reply) {
                if (!board.Play(reply)) continue;
                wins = !board.FourThrough(reply, board.heights[reply] - 1) && WinsWithin(board, discs - 1);
                board.Undo(reply);
            }
        }
        board.Undo(column);
        if (wins) return true;
    }
    return false;
}

}  // namespace reference
