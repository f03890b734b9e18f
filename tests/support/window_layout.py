"""Where the main window's controls are in each layout: for the tests that drive it on an X screen."""

FULL = (1024, 768)

# The colours the program paints, as the screen shows them.
RED = (255, 0, 0)
YELLOW = (255, 255, 0)
SILVER = (192, 192, 192)  # an empty cell
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (121, 121, 121)  # a column button at rest
WINDOW_BLUE = (82, 151, 226)
MONEY_GREEN = (192, 220, 192)


class Layout:
    """Screen points of the main window's controls; (left, top) is its client origin."""

    def __init__(self, screen, left, top):
        self.full = screen == FULL
        self.left, self.top = left, top
        if self.full:
            self.cell, self.board_top = 100, 112
            self.buttons = [(x, 64, 82, 50) for x in (14, 118, 214, 310, 418, 518, 618)]
            self.new_game = (736, 677, 273, 53)
            self.next_game = (736, 605, 273, 61)
            self.to_end = (736, 384, 249, 32)
            self.mes_area = (736, 440, 1024, 600)
            self.player1, self.player2 = (736, 16, 257, 40), (736, 192, 257, 40)
            self.board_width, self.window_size = 722, FULL
            self.above_buttons = (400, 30)
            self.close_button, self.info_button = (2, 8, 33, 28), (34, 8, 33, 28)
        else:
            self.cell, self.board_top = 50, 56
            self.buttons = [(x, 32, 41, 25) for x in (11, 59, 107, 159, 209, 259, 309)]
            self.new_game = (368, 312, 153, 41)
            self.next_game = (368, 264, 153, 41)
            self.to_end = (368, 192, 153, 21)
            self.mes_area = (368, 218, 540, 262)
            self.player1, self.player2 = (368, 8, 153, 20), (368, 96, 153, 20)
            self.board_width, self.window_size = 361, (540, 390)
            self.above_buttons = (200, 12)
            self.close_button = self.info_button = None  # none of its own

    def at(self, x, y):
        return self.left + x, self.top + y

    def centre(self, box, dx=0):
        x, y, w, h = box
        return self.at(x + w // 2 + dx, y + h // 2)

    def button(self, column, dx=0):
        return self.centre(self.buttons[column - 1], dx)

    def _cell_box(self, column, row):
        k = 6 - row
        return ((column - 1) * self.cell + 9, self.board_top + k * self.cell + 10)

    def dot(self, column, row):
        """Middle of the disc, where a winning dot lies."""
        x, y = self._cell_box(column, row)
        return self.at(x + (self.cell - 9) // 2, y + (self.cell - 10) // 2)

    def disc(self, column, row):
        """A point of the disc left of any dot."""
        x, y = self._cell_box(column, row)
        return self.at(x + 5, y + (self.cell - 10) // 2)

    def gap(self, column, row):
        """A point of the black board between a disc and its left neighbour."""
        x, y = self._cell_box(column, row)
        return self.at(x - 5, y + (self.cell - 10) // 2)
