#pragma once

#include <array>
#include <cstdint>

// Cell values.
inline constexpr std::uint8_t Empty = 0;
inline constexpr std::uint8_t RedDisc = 1;     // player 1
inline constexpr std::uint8_t YellowDisc = 2;  // player 2
inline constexpr std::uint8_t WinMark = 3;     // a cell of the winning four

inline constexpr int Columns = 7;
inline constexpr int Rows = 6;

// The board with its column heights. Columns x = 1..7 from the left,
// rows y = 1..6 from the bottom.
class TBoard {
public:
    std::uint8_t Cell(int x, int y) const { return cells_[Index(x, y)]; }
    std::uint8_t ColHeight(int x) const { return colHeight_[x - 1]; }

    bool ColumnFull(int x) const { return ColHeight(x) == Rows; }
    bool Full() const;

    // Puts a disc on top of column x; returns its row. The column must not be full.
    int Drop(int x, std::uint8_t value);
    // Takes the top disc off column x and returns its value. The column must not be empty.
    std::uint8_t Lift(int x);
    void Set(int x, int y, std::uint8_t value) { cells_[Index(x, y)] = value; }
    void Clear();

    // The 42 cells, row 1 first, each row from column 1 to 7.
    const std::array<std::uint8_t, Rows * Columns>& Bytes() const { return cells_; }

    bool operator==(const TBoard&) const = default;

private:
    static int Index(int x, int y) { return (y - 1) * Columns + (x - 1); }

    std::array<std::uint8_t, Columns> colHeight_{};
    std::array<std::uint8_t, Rows * Columns> cells_{};
};
