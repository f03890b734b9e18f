#!/usr/bin/python3 -B
"""The main window on a real X server: place and frame, layout by screen size,
hover (also in a drag), double click, closing.

Usage: main_window.py PROGRAM WIDTHxHEIGHT [--openbox]
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from screen import (COMPACT_PLACE, FULL, Layout, Player, board_is_empty, buttons, buttons_are, cells,  # noqa: E402
                    start_series, wait_frame)
import title_bar  # noqa: E402
from xharness import (BLACK, GREY, RED, SILVER, WHITE, WINDOW_BLUE, YELLOW, Session,  # noqa: E402
                      main)


def check_start_layout(s, width, height):
    """The window's place and the picture of the board before any series."""
    window = s.wait_window("Morvane v.0.8")
    full = (width, height) == FULL
    place = (0, 0) if full else COMPACT_PLACE
    expected = (*place, *(FULL if full else (540, 390)))
    frame = wait_frame(s, window, expected)
    s.expect(frame == expected, f"window's outer place and size {frame}, expected {expected}")
    left, top, w, h = s.geometry(window)
    layout = Layout((width, height), left, top)
    check_frame(s, window, layout)
    shot = s.wait_for("the empty board", lambda shot: board_is_empty(shot, layout))
    s.save("start", shot)

    for column, row in ((1, 1), (4, 3), (7, 6)):
        s.expect(shot.pixel(*layout.gap(column, row)) == BLACK, "board background not black")
    s.expect(buttons(shot, layout) == [BLACK] * 7, "column buttons shown before any series")
    # Board picture's right edge: black inside, the window's blue just beyond.
    edge = layout.board_width
    s.expect(shot.pixel(*layout.at(edge - 1, 300 if layout.full else 150)) == BLACK,
             "board narrower than expected")
    s.expect(shot.pixel(*layout.at(edge + 3, 300 if layout.full else 150)) == WINDOW_BLUE,
             "board wider than expected, or window not blue")
    corner = layout.at(w - 5, h - 5)
    s.expect(shot.pixel(*corner) == WINDOW_BLUE, f"window corner {corner} is {shot.pixel(*corner)}")
    # The close and info buttons (white glyphs in the top-left corner) exist only full-screen.
    glyphs = shot.count(*layout.at(0, 0), *layout.at(70, 40), lambda p: p == WHITE)
    if layout.full:
        s.expect(glyphs > 20, "no close and info buttons in the full layout")
    else:
        s.expect(glyphs == 0, "close or info button shown in the compact layout")
    return layout


def check_frame(s, window, layout):
    """What the window asks of a window manager: no frame full-screen; otherwise a
    title bar with close and minimise, and a fixed size."""
    if layout.full:
        _, decorations = title_bar.motif(s.xprop(window, "_MOTIF_WM_HINTS"))
        s.expect(decorations == 0, f"full window asks for a frame: {decorations}")
    else:
        title_bar.check(s, window, "the compact window", {"minimise", "close"})


def check_hover(s, layout):
    s.move(*layout.button(3))
    shot = s.wait_pixel("hovered button", *layout.button(3), RED)
    s.expect(buttons(shot, layout) == [GREY, GREY, RED, GREY, GREY, GREY, GREY],
             "only the button under the pointer turns red")
    s.save("hover", shot)
    s.move(*layout.at(*layout.above_buttons))
    s.wait_for("all buttons grey after leaving", lambda shot: buttons_are(shot, layout, GREY))


def check_drag(s, layout):
    """Hover follows the pointer with the button held; a release on another button drops nothing."""
    s.move(*layout.button(2))
    s.wait_pixel("hovered button", *layout.button(2), RED)
    s.xdotool("mousedown", 1)
    for column in (3, 4):
        s.move(*layout.button(column))
        expected = [RED if n == column else GREY for n in range(1, 8)]
        s.wait_for(f"only button {column} red in the drag", lambda shot: buttons(shot, layout) == expected)
    s.xdotool("mouseup", 1)
    s.move(*layout.at(*layout.above_buttons))
    # The leave is handled after the release: a settled screen.
    shot = s.wait_for("all buttons grey after the drag", lambda shot: buttons_are(shot, layout, GREY))
    s.expect(board_is_empty(shot, layout), "a release on another button dropped a disc")


def check_double_click(s, layout):
    """One double click: two discs, one of each colour, and no third."""
    s.click(*layout.button(5), repeat=2)
    s.move(*layout.at(*layout.above_buttons))
    # The leave of the button is handled after both clicks: a settled screen.
    shot = s.wait_for("two discs and a grey button", lambda shot: buttons_are(shot, layout, GREY)
                      and shot.pixel(*layout.disc(5, 2)) != SILVER)
    board = cells(shot, layout)
    s.expect({board[(5, 1)], board[(5, 2)]} == {RED, YELLOW},
             f"double click dropped {board[(5, 1)]} and {board[(5, 2)]}")
    others = {cell for cell, colour in board.items() if colour != SILVER}
    s.expect(others == {(5, 1), (5, 2)}, f"discs where none was dropped: {sorted(others)}")


def check_vanishing_button(s, layout):
    """A button filled away under the resting pointer comes back grey at the next game."""
    player = Player(s, layout)
    for _ in range(6):
        player.drop(3)
    shot = s.wait_pixel("button of the full column hidden", *layout.button(3), BLACK)
    s.expect(buttons(shot, layout)[2:4] == [BLACK, GREY], "wrong button hidden")
    s.click(*layout.centre(layout.next_game))
    shot = s.wait_for("the next game", lambda shot: board_is_empty(shot, layout))
    s.expect(buttons(shot, layout) == [GREY] * 7,
             f"buttons at the next game: {buttons(shot, layout)}")


def check_close_button(s, layout):
    s.click(*layout.centre(layout.close_button))
    code = s.wait_exit("the close button")
    s.expect(code == 0, f"the program ended with code {code}")


def check_close_through_wm(s):
    s.close_through_wm(s.wait_window("Morvane v.0.8"))
    code = s.wait_exit("closing the window through the window manager")
    s.expect(code == 0, f"the program ended with code {code}")


def test(program, width, height, openbox=False):
    name = "main-full" if (width, height) == FULL else "main-compact"
    with Session(program, width, height, name, openbox) as s:
        layout = check_start_layout(s, width, height)
        s.save("game", start_series(s, layout))
        check_hover(s, layout)
        check_drag(s, layout)
        check_double_click(s, layout)
        check_vanishing_button(s, layout)
        if layout.full:
            check_close_button(s, layout)
        else:
            check_close_through_wm(s)


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
