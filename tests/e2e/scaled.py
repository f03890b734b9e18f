#!/usr/bin/python3 -B
"""The program at a scale factor of 2 (QT_SCALE_FACTOR=2): every window on
the screen, and the keyboard with the main window at start and after a
dialog closes.

Usage: scaled.py PROGRAM WIDTHxHEIGHT [--openbox]
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xharness import Session, main  # noqa: E402


def on_screen(s, frame, what):
    left, top, width, height = frame
    if width <= s.width and height <= s.height:
        s.expect(left >= 0 and top >= 0 and left + width <= s.width and top + height <= s.height,
                 f"{what} at {frame} runs past the {s.width}x{s.height} screen")
    else:
        # Too large: its top-left corner, and with it the title bar, on the screen.
        s.expect(0 <= left < s.width and 0 <= top < s.height, f"{what} at {frame} has its corner off the screen")


def test(program, width, height, openbox=False):
    os.environ["QT_SCALE_FACTOR"] = "2"
    with Session(program, width, height, "scaled", openbox) as s:
        window = s.wait_window("Morvane v.0.8")
        on_screen(s, s.frame(window), "the main window")
        for round in range(2):
            # Keys reach the window at start and once the dialog has closed.
            s.key("ctrl+n")
            dialog = s.wait_window("Nowa gra")
            on_screen(s, s.frame(dialog), f"the new-game dialog ({round + 1})")
            s.key("alt+a")  # "Anuluj"
            s.wait_no_window("Nowa gra")
        s.key("F1")
        on_screen(s, s.frame(s.wait_window("Info...")), "the info box")
        s.key("Return")
        s.wait_no_window("Info...")
        s.key("ctrl+n")
        s.wait_window("Nowa gra")


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
