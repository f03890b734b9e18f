#!/usr/bin/python3 -B
"""The analysis window's place and the keyboard on a real X server: after a
click inside it and its closing the keys reach the main window again, and
after pastes, refused and accepted, it reopens where it first opened, on the
screen with a long game.

Usage: analysis_window.py PROGRAM WIDTHxHEIGHT [--openbox]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from screen import FULL, cells, start_series, wait_frame, wait_placed  # noqa: E402
from xharness import SILVER, Session, main  # noqa: E402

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
        s.key("a")
        window = s.wait_window(TITLE)
        main_frame = place(s, main_window)
        first = wait_frame(s, window, None)
        s.expect(first[1] == main_frame[1], f"the analysis window at {first}, not level with the main window at "
                 f"{main_frame}")
        s.expect(0 <= first[0] and first[0] + first[2] <= width and 0 <= first[1] and first[1] + first[3] <= height,
                 f"with {len(LONG)} discs the analysis window at {first} is off the screen")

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
