"""Reading the main window on screenshots, board play by pointer, and the new-game dialog."""

import time

# The tests take the layout from here.
from window_layout import BLACK, FULL, GREY, MONEY_GREEN, RED, SILVER, YELLOW, Layout  # noqa: F401
from xharness import WAIT, Failure


COMPACT_PLACE = (231, 105)


def wait_frame(s, window, expected):
    """The window's outer place and size once they are expected, or as they last were."""
    deadline = time.monotonic() + WAIT
    while (frame := s.frame(window)) != expected and time.monotonic() < deadline:
        s.assert_running()
        time.sleep(0.05)  # polling interval of the condition
    return frame


def wait_placed(s, screen):
    """The main window and its layout once its frame is where it stays: a
    window manager frames the window, and may move it, after it appears."""
    window = s.wait_window("Morvane v.0.8")
    full = screen == FULL
    wait_frame(s, window, (*((0, 0) if full else COMPACT_PLACE), *(FULL if full else (540, 390))))
    left, top, _, _ = s.geometry(window)
    return window, Layout(screen, left, top)


def cells(shot, layout):
    """{(column, row): colour} of the whole board, read left of the dots."""
    return {(c, r): shot.pixel(*layout.disc(c, r)) for c in range(1, 8) for r in range(1, 7)}


def buttons(shot, layout):
    return [shot.pixel(*layout.button(n)) for n in range(1, 8)]


def board_is_empty(shot, layout):
    return all(v == SILVER for v in cells(shot, layout).values())


def buttons_are(shot, layout, colour):
    return all(b == colour for b in buttons(shot, layout))


def is_red_text(p):
    return p[0] > 150 and p[1] < 100 and p[2] < 120


class Message:
    """The red text of the message label, measured on a screenshot."""

    def __init__(self, shot, layout):
        x0, y0 = layout.at(*layout.mes_area[:2])
        x1, y1 = layout.at(*layout.mes_area[2:])
        self.shot, self.box = shot, (x0, y0, x1, y1)
        self.rows = shot.rows(*self.box, is_red_text)
        if not self.rows:
            raise Failure("no red message text found")

    def height(self):
        return self.rows[-1] - self.rows[0] + 1

    def first_line_width(self, line_height):
        """Width of the top part of the first line, clear of the line below."""
        x0, _, x1, _ = self.box
        top = self.rows[0]
        columns = [x for x in range(x0, x1) if any(
            is_red_text(self.shot.pixel(x, y)) for y in range(top, top + line_height * 7 // 10))]
        return columns[-1] - columns[0] + 1


class Player:
    """Drops discs by clicking column buttons and follows the board on screen."""

    def __init__(self, session, layout):
        self.s, self.layout = session, layout
        self.heights = [0] * 8
        self.clicks = 0

    def new_game(self):
        self.heights = [0] * 8

    def drop(self, column):
        """Clicks the column's button and returns the colour of the disc that lands."""
        row = self.heights[column] + 1
        # Successive clicks land a few pixels apart so that none of them is a double click.
        self.clicks += 1
        self.s.click(*self.layout.button(column, dx=8 if self.clicks % 2 else -8))
        point = self.layout.disc(column, row)
        shot = self.s.wait_for(f"a disc in column {column}, row {row}",
                               lambda s: s.pixel(*point) in (RED, YELLOW))
        self.heights[column] = row
        return shot.pixel(*point)

    def win_for(self, colour):
        """Plays a game to a vertical four of the given colour in column 1; returns the last shot."""
        # The first player is drawn at random: the first disc shows who it is.
        mover = self.drop(7)
        losing_columns = [2, 3, 2, 3]
        while self.heights[1] < 4:
            mover = YELLOW if mover == RED else RED
            if mover == colour:
                landed = self.drop(1)
            else:
                landed = self.drop(losing_columns.pop(0))
            if landed != mover:
                raise Failure(f"expected a {mover} disc, got {landed}")
        return self.s.wait_for("the winning dots", lambda s: all(
            s.pixel(*self.layout.dot(1, row)) == BLACK for row in range(1, 5)))


def same_region(a, b, box):
    x, y, w, h = box
    return all(a.pixel(x + i, y + j) == b.pixel(x + i, y + j) for j in range(h) for i in range(w))


class Dialog:
    """Screen points of the new-game dialog's controls; (left, top) is its client origin."""

    SIZE = (342, 186)

    def __init__(self, left, top, window=None):
        self.left, self.top = left, top
        self.window = window

    def centre(self, x, y, w, h):
        return self.left + x + w // 2, self.top + y + h // 2

    def start(self):
        return self.centre(176, 136, 161, 22)

    def cancel(self):
        return self.centre(8, 136, 161, 22)

    def name(self, player):
        return self.centre(16 if player == 1 else 176, 32, 121, 21)

    def gender(self, player):
        return self.centre(144 if player == 1 else 304, 32, 17, 21)

    def tournament(self):
        return self.centre(24, 104, 57, 17)

    def games(self):
        return self.centre(264, 96, 49, 22)


def centred_place(outer, inner):
    """Where a window of the inner frame's size lies in the middle of the outer frame."""
    x, y, w, h = outer
    return x + (w - inner[2]) // 2, y + (h - inner[3]) // 2


def wait_centred(session, window, over):
    """A dialog's frame in the middle of the window's, once it is there, or
    where it last was: a dialog framed otherwise than guessed moves once."""
    deadline = time.monotonic() + WAIT
    while True:
        frame = session.frame(window)
        x, y = centred_place(session.frame(over), frame)
        if (abs(frame[0] - x) <= 1 and abs(frame[1] - y) <= 1) or time.monotonic() > deadline:
            return frame
        session.assert_running()
        time.sleep(0.05)  # polling interval of the condition


def open_dialog(session, layout):
    session.click(*layout.centre(layout.new_game))
    window = session.wait_window("Nowa gra")
    wait_centred(session, window, session.wait_window("Morvane v.0.8"))
    left, top, width, height = session.geometry(window)
    if (width, height) != Dialog.SIZE:
        raise Failure(f"the dialog's client size is {width}x{height}, not 342x186")
    dialog = Dialog(left, top, window)
    session.wait_pixel("the dialog painted", left + 3, top + 3, MONEY_GREEN)
    return dialog


def start_series(session, layout):
    """Opens the dialog and starts a series with its settings as they are."""
    dialog = open_dialog(session, layout)
    session.click(*dialog.start())
    session.wait_no_window("Nowa gra")
    return session.wait_for("a new game", lambda s: board_is_empty(s, layout)
                            and buttons_are(s, layout, GREY))
