#!/usr/bin/python3 -B
"""The analysis window's place and the keyboard on a real X server: over the
full layout clear of the board and the players' boxes, beside the compact one
at its top; after a click inside it and its closing the keys reach the main
window again, and after pastes, refused and accepted, it reopens where it
first opened, on the screen with a long game.

Usage: analysis_window.py PROGRAM WIDTHxHEIGHT [--openbox]
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from screen import FULL, cells, start_series, wait_frame, wait_placed  # noqa: E402
from xharness import SILVER, WAIT, WINDOW_BLUE, Session, main  # noqa: E402

TITLE = "Analiza"
# 40 discs of a drawn game.
LONG = "6434264212523616773171534145343715226556"
REOPENINGS = 10


def discs(shot, layout):
    return sum(1 for colour in cells(shot, layout).values() if colour != SILVER)


def paste(s, layout, text, refused):
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(), env=s.env, timeout=15, check=True)
    s.key("ctrl+v")
    if refused:
        s.wait_window("Wklej zapis")
        s.key("Return")
        s.wait_no_window("Wklej zapis")
    else:
        s.wait_for("the pasted record on the board", lambda shot: discs(shot, layout) == len(text))


def boxes_bottom(shot, layout):
    """The lowest row of the players' boxes as drawn: every row of a box shows its frame."""
    x0, y, w, _ = layout.player2
    left, top = layout.at(x0, y)
    bottom, clear = top, 0
    while clear < 10:
        top += 1
        if any(shot.pixel(x, top) != WINDOW_BLUE for x in range(left, left + w + 8)):
            bottom, clear = top, 0
        else:
            clear += 1
    return bottom


def place_faults(s, layout, frame, main_frame, boxes):
    """What is wrong with the analysis window's place, if anything."""
    x, y, w, h = frame
    faults = []
    if not (0 <= x and x + w <= s.width and 0 <= y and y + h <= s.height):
        faults.append(f"with {len(LONG)} discs the analysis window at {frame} is off the screen")
    if layout.full:
        board_right = layout.at(layout.board_width, 0)[0]
        if not (x >= board_right and y > boxes):
            faults.append(f"the analysis window at {frame} covers the board (right edge {board_right}) "
                          f"or the players' boxes (down to {boxes})")
    elif not (x >= main_frame[0] + main_frame[2] and y == main_frame[1]):
        faults.append(f"the analysis window at {frame} is not beside the main window at {main_frame}, at its top")
    return faults


def first_place(s, window, faults):
    """The window's frame once its place is right, or as it last was: a
    window manager frames it, and may move it, after it appears."""
    deadline = time.monotonic() + WAIT
    def settled(frame):
        return not faults(frame) and (not s.wm or any(s.x.frame_extents(window)))

    while not settled(frame := s.frame(window)) and time.monotonic() < deadline:
        s.assert_running()
        time.sleep(0.05)  # polling interval of the condition
    return frame


def place(s, window):
    return s.frame(window) if s.wm else s.geometry(window)


def reopen(s):
    s.key("a")
    s.wait_no_window(TITLE)
    s.key("a")
    return s.wait_window(TITLE)


def test(program, width, height, openbox=False):
    name = "analysis-window-full" if (width, height) == FULL else "analysis-window-compact"
    with Session(program, width, height, name, openbox) as s:
        main_window, layout = wait_placed(s, (width, height))
        start_series(s, layout)
        s.click(*layout.at(*layout.mes_area[:2]))
        paste(s, layout, LONG, refused=False)
        boxes = boxes_bottom(s.shot(), layout)
        s.key("a")
        window = s.wait_window(TITLE)
        main_frame = place(s, main_window)
        faults = lambda frame: place_faults(s, layout, frame, main_frame, boxes)  # noqa: E731
        first = first_place(s, window, faults)
        for fault in faults(first):
            s.expect(False, fault)

        # A click on the record line, as people do, then A closes it: the keys go on working.
        x, y, w, h = s.geometry(window)
        s.click(x + 20, y + h - 10)
        s.key("a")
        s.wait_no_window(TITLE)
        s.key("a")
        window = s.wait_window(TITLE)
        s.expect(wait_frame(s, window, first) == first, f"reopened at {place(s, window)}, not at {first}")

        for n in range(REOPENINGS):
            if n % 4 >= 2:
                # Pasted in the analysis window, whose keys work as in the main window.
                x, y, w, h = s.geometry(window)
                s.click(x + 20, y + h - 10)
            paste(s, layout, "x" if n % 2 == 0 else LONG, refused=n % 2 == 0)
            window = reopen(s)
            got = wait_frame(s, window, first)
            s.expect(got == first, f"reopening {n + 1} after a paste: at {got}, not at {first}")


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
