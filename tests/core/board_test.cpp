#include "core/board.h"

#include <gtest/gtest.h>

namespace {

TEST(Board, DiscsStackFromTheBottomUntilTheColumnIsFull)
{
    TBoard board;
    for (int row = 1; row <= Rows; ++row) {
        ASSERT_FALSE(board.ColumnFull(3));
        const auto disc = static_cast<std::uint8_t>(row % 2 + 1);
        EXPECT_EQ(board.Drop(3, disc), row);
        EXPECT_EQ(board.Cell(3, row), disc);
        EXPECT_EQ(int(board.ColHeight(3)), row);
    }
    EXPECT_TRUE(board.ColumnFull(3));
    for (int x : {1, 2, 4, 5, 6, 7}) {
        EXPECT_EQ(int(board.ColHeight(x)), 0) << "column " << x;
        EXPECT_EQ(board.Cell(x, 1), Empty) << "column " << x;
    }
}

TEST(Board, CellAddressingMatchesTheByteLayout)
{
    struct Case {
        int x, y;
        std::size_t index;
    };
    for (const Case c : {Case{1, 1, 0}, Case{7, 1, 6}, Case{1, 2, 7}, Case{4, 3, 17},
                         Case{1, 6, 35}, Case{7, 6, 41}}) {
        TBoard board;
        board.Set(c.x, c.y, YellowDisc);
        for (std::size_t i = 0; i < board.Bytes().size(); ++i)
            EXPECT_EQ(board.Bytes()[i], i == c.index ? YellowDisc : Empty)
                << "cell (" << c.x << "," << c.y << "), byte " << i;
    }
}

TEST(Board, FullOnlyWithEveryColumnFullAndClearEmptiesIt)
{
    TBoard board;
    for (int x = 1; x <= Columns; ++x) {
        EXPECT_FALSE(board.Full()) << "before column " << x;
        for (int y = 1; y <= Rows; ++y)
            board.Drop(x, RedDisc);
    }
    EXPECT_TRUE(board.Full());

    board.Clear();
    EXPECT_EQ(board, TBoard{});
}

} // namespace
