#!/usr/bin/python3 -B
"""The analysis window on a real X server, read through AT-SPI: opened from the
menu and with A beside the main window (above the full layout), the keyboard
left with the main window, the values that morvane-analyse gives for the
position, following moves and take-backs; the record copied to the clipboard
and a pasted record on the board.

Usage: analysis.py PROGRAM WIDTHxHEIGHT [--openbox]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from screen import FULL, board_is_empty, cells, start_series, wait_placed  # noqa: E402
from reader import Reader  # noqa: E402
from xharness import RED, SILVER, YELLOW, Session, main  # noqa: E402

MAIN_TITLE = "Morvane v.0.8"
TITLE = "Analiza"
# 18 discs; the player to move wins in columns 1 and 5.
RECORD = "444444333333222222"
# Enabled entries above "Analiza" before any game: "Przeciwnik".
ANALYSIS_ENTRY = 2


def analyse(program, moves):
    """The seven fields morvane-analyse prints for the position."""
    tool = os.path.join(os.path.dirname(os.path.abspath(program)), "..", "engine", "morvane-analyse")
    out = subprocess.run([tool], input=moves + "\n", capture_output=True, text=True, check=True, timeout=120)
    return out.stdout.split()[1:]


def rank(field):
    if field == "x":
        return None
    number = int(field)
    return 0 if number == 0 else (100 - number if number > 0 else -100 - number)


def column_lines(fields):
    """The column lines the window shows for the tool's fields."""
    best = max(r for r in map(rank, fields) if r is not None)
    lines = []
    for column, field in enumerate(fields, start=1):
        if field == "x":
            value = "pełna"
        elif field == "0":
            value = "remis"
        elif field.startswith("+"):
            value = f"wygrana {field[1:]}. ruchem"
        else:
            value = f"przegrana {field[1:]}. ruchem"
        lines.append(f"Kolumna {column}: {value}" + (", najlepsza" if rank(field) == best else ""))
    return lines


class Analysis:
    """The analysis window as the screen reader reads it."""

    def __init__(self, reader):
        self.r = reader

    def lines(self):
        window = self.r.window(TITLE)
        return [n.name for n in self.r.tree(window) if n.role == "label" and n.showing]

    def wait_lines(self, what, test):
        return self.r.wait(what, lambda: (lines := self.lines()) and test(lines) and lines)

    def wait_values(self, program, moves):
        """Every column's value in, and equal to the tool's."""
        want = column_lines(analyse(program, moves))
        got = self.wait_lines(f"the values of {moves}", lambda lines: [l for l in lines if l.startswith("Kolumna")]
                              == want)
        return got


def discs(shot, layout):
    return sum(1 for colour in cells(shot, layout).values() if colour != SILVER)


def open_from_menu(s, layout):
    s.move(*layout.disc(4, 3))
    opened = s.wait_opened("menu", lambda: s.xdotool("click", 3))
    s.key(*["Down"] * ANALYSIS_ENTRY, "Return")
    s.wait_closed("the menu", opened)
    return s.wait_window(TITLE)


def check_opening(s, reader, layout, main_window):
    before = s.shot()
    window = open_from_menu(s, layout)
    analysis = Analysis(reader)
    analysis.wait_lines("the window before any game", lambda lines: lines == ["Gra się jeszcze nie zaczęła."])
    frame = s.frame(window) if s.wm else s.geometry(window)
    main_frame = s.frame(main_window) if s.wm else s.geometry(main_window)
    s.expect(0 <= frame[0] and frame[0] + frame[2] <= s.width and 0 <= frame[1] and frame[1] + frame[3] <= s.height,
             f"the analysis window at {frame} is off the screen")
    if not layout.full:
        s.expect(frame[0] >= main_frame[0] + main_frame[2], f"the analysis window at {frame} is not right of "
                 f"the main window at {main_frame}")
    # On top of the main window, and shown there.
    order = s.top_windows()
    s.expect(order.index(window) > order.index(main_window), f"the analysis window is below the main window: {order}")
    x, y, w, h = s.geometry(window)
    shot = s.wait_for("the analysis window on the screen", lambda shot: any(
        shot.pixel(x + dx, y + dy) != before.pixel(x + dx, y + dy) for dx in range(2, w, 7) for dy in range(2, h, 7)))
    s.save("opened", shot)
    # A closes it and opens it again: the keyboard stayed with the main window.
    s.key("a")
    s.wait_no_window(TITLE)
    s.key("a")
    s.wait_window(TITLE)
    return analysis


def play(s, layout, moves):
    """Drops the discs with the column keys, which the main window takes."""
    for column in moves:
        count = discs(s.shot(), layout) + 1
        s.key(column)
        s.wait_for(f"disc {count}", lambda shot: discs(shot, layout) == count)


def check_values(s, program, layout, analysis):
    play(s, layout, RECORD)
    analysis.wait_values(program, RECORD)
    lines = analysis.lines()
    s.expect(lines[0].startswith("Ruch 19: "), f"the move line reads {lines[0]!r}")
    s.expect(lines[1].endswith("wygrywa 19. ruchem"), f"the verdict reads {lines[1]!r}")
    s.expect(lines[-1] == f"Zapis gry: {RECORD}", f"the record reads {lines[-1]!r}")
    s.key("6")
    analysis.wait_values(program, RECORD + "6")
    s.key("ctrl+z")
    analysis.wait_values(program, RECORD)
    s.key("ctrl+z")
    analysis.wait_values(program, RECORD[:-1])
    s.expect(analysis.lines()[0].startswith("Ruch 18: "), f"after two take-backs: {analysis.lines()[0]!r}")


def check_record(s, layout, analysis):
    copied = s.copied("clipboard", lambda: s.key("ctrl+c"))
    s.expect(copied == RECORD[:-1], f"the clipboard holds {copied!r}, not {RECORD[:-1]!r}")
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b" 4453\n", env=s.env, timeout=15, check=True)
    s.key("ctrl+v")
    shot = s.wait_for("the pasted record on the board", lambda shot: discs(shot, layout) == 4)
    board = cells(shot, layout)
    first = board[(4, 1)]
    other = YELLOW if first == RED else RED
    s.expect(first in (RED, YELLOW) and board[(4, 2)] == other and board[(5, 1)] == first
             and board[(3, 1)] == other, f"the board after pasting 4453: {board}")
    analysis.wait_lines("the pasted record", lambda lines: lines[-1] == "Zapis gry: 4453")


def test(program, width, height, openbox=False):
    name = "analysis-full" if (width, height) == FULL else "analysis-compact"
    with Session(program, width, height, name, openbox, accessibility=True) as s:
        main_window, layout = wait_placed(s, (width, height))
        s.wait_for("the empty board", lambda shot: board_is_empty(shot, layout))
        reader = Reader(s)
        analysis = check_opening(s, reader, layout, main_window)
        start_series(s, layout)
        # With no window manager the keyboard goes where the pointer clicks last.
        s.click(*layout.at(*layout.mes_area[:2]))
        check_values(s, program, layout, analysis)
        check_record(s, layout, analysis)


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
