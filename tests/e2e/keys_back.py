#!/usr/bin/python3 -B
"""The keyboard comes back to the main window whenever a box or menu of ours
closes, so that the next key reaches the game: after the refused and the
accepted paste of a record, the new-game dialog, the info box and the game's
menu. With no window manager nothing else gives the keys back.

Usage: keys_back.py PROGRAM WIDTHxHEIGHT [--openbox]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from screen import board_is_empty, cells, wait_placed  # noqa: E402
from xharness import SILVER, Failure, Session, main  # noqa: E402

MAIN_TITLE = "Morvane v.0.8"


def keys_reach_window(s, after):
    """Ctrl+N, pressed after `after` closed, opens the new-game dialog; Alt+A closes it again."""
    s.key("ctrl+n")
    try:
        s.wait_window("Nowa gra")
    except Failure:
        raise Failure(f"the keys did not reach the main window after {after}") from None
    s.key("alt+a")
    s.wait_no_window("Nowa gra")


def put_on_clipboard(s, text):
    # xclip keeps serving it in the background until another owner takes over.
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(), env=s.env,
                   timeout=15, check=True)


def check_refused_paste(s):
    put_on_clipboard(s, "not a record")
    s.key("ctrl+v")
    s.wait_window("Wklej zapis")
    s.key("Return")
    s.wait_no_window("Wklej zapis")
    keys_reach_window(s, "the refused paste's box")


def check_accepted_paste(s, layout):
    put_on_clipboard(s, "4453")
    s.key("ctrl+v")
    s.wait_for("the pasted record", lambda shot: sum(
        1 for colour in cells(shot, layout).values() if colour != SILVER) == 4)
    keys_reach_window(s, "an accepted paste")


def check_info_box(s):
    s.key("F1")
    s.wait_window("Info...")
    s.key("Return")
    s.wait_no_window("Info...")
    keys_reach_window(s, "the info box")


def check_menu(s):
    opened = s.wait_opened("menu", lambda: s.key("shift+F10"))
    s.key("Escape")
    s.wait_closed("the menu", opened)
    keys_reach_window(s, "the game's menu")


def test(program, width, height, openbox=False):
    with Session(program, width, height, "keys-back", openbox) as s:
        _, layout = wait_placed(s, (width, height))
        s.wait_for("the empty board", lambda shot: board_is_empty(shot, layout))
        keys_reach_window(s, "the start")
        check_refused_paste(s)
        # Twice: the dialog closed by Alt+A gave the keys back as well.
        check_refused_paste(s)
        check_accepted_paste(s, layout)
        check_info_box(s)
        check_menu(s)


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
