#!/usr/bin/python3 -B
"""The study of a game on a real X server, read through AT-SPI: the bars'
descriptions give what morvane-analyse gives for the position, a blunder is
listed at its move, Page Up and Page Down step the board through the game
and back to it as it stands, as Escape does, and each step is told on the
accessibility bus.

Usage: analysis_review.py PROGRAM WIDTHxHEIGHT [--openbox]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from analysis import analyse, column_lines  # noqa: E402
from screen import FULL, cells, start_series, wait_placed  # noqa: E402
from reader import Reader  # noqa: E402
from xharness import SILVER, Session, main  # noqa: E402

MAIN_TITLE = "Morvane v.0.8"
TITLE = "Analiza"
# Wins and losses; a draw and a win; the blunder game's last position.
POSITIONS = ["3357731461766757", "643426421252361677317153414534371522655", "121212"]
# 1212121: the sixth disc, in column 2, gives up the win in column 1.
BLUNDER = ": kolumna 2, gruby błąd; wygrywała kolumna 1"


FOCUSED = "object:state-changed:focused"


class Listener(Reader):
    """Also the words of each announcement that takes the focus since the last forget()."""

    def __init__(self, session):
        super().__init__(session)
        self.said = []
        self.listener.register(FOCUSED)

    def _record(self, event):
        super()._record(event)
        if event.type.startswith(FOCUSED) and event.detail1:
            try:
                if event.source.get_role_name() == "filler":
                    self.said.append(event.source.get_name())
            except Exception:  # gone already
                pass

    def forget(self):
        super().forget()
        self.said.clear()


def filled(shot, layout):
    """The cells with a disc; the disc just played may be ringed."""
    return {cell for cell, colour in cells(shot, layout).items() if colour != SILVER}


def played(moves):
    heights, cells_ = [0] * 8, set()
    for column in map(int, moves):
        heights[column] += 1
        cells_.add((column, heights[column]))
    return cells_


def paste(s, layout, record):
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=record.encode(), env=s.env, timeout=15,
                   check=True)
    s.key("ctrl+v")
    s.wait_for(f"the pasted {record} on the board", lambda shot: filled(shot, layout) == played(record))


def wait_board(s, layout, moves):
    return s.wait_for(f"the board after {moves or 'no disc'}", lambda shot: filled(shot, layout) == played(moves))


def check_bars(s, reader, program, moves):
    """Each open column's bar describes its value as the tool gives it."""
    fields = analyse(program, moves)
    want = {f"Kolumna {n}": line.split(": ", 1)[1]
            for n, (field, line) in enumerate(zip(fields, column_lines(fields)), start=1) if field != "x"}
    main_window = reader.window(MAIN_TITLE)

    def described():
        got = {n.name: n.description for n in reader.tree(main_window) if n.name in want and n.showing}
        return got == want and got
    reader.wait(f"the bars' descriptions {want} for {moves}", described)


def mistakes(reader):
    return [n.name for n in reader.tree(reader.window(TITLE)) if n.role == "list item"]


def reviewing(reader):
    return any(n.name.startswith("Przegląd:") for n in reader.tree(reader.window(TITLE))
               if n.role == "label" and n.showing)


def told(reader, words):
    """A review step's words on the bus: an announcement, a nameless filler, takes the focus with them."""
    reader.wait(f"{words!r} told", lambda: any(words in name for name in reader.said))


def step(s, reader, layout, key, moves, words=None):
    reader.forget()
    s.key(key)
    wait_board(s, layout, moves)
    if words:
        told(reader, words)


def check_review(s, reader, layout, game):
    step(s, reader, layout, "Prior", game[:6], "Przegląd, ruch 6 z 7. Ruch 6")
    told(reader, "kolumna 2, gruby błąd, wygrywała kolumna 1")
    step(s, reader, layout, "Prior", game[:5], "Przegląd, ruch 5 z 7")
    step(s, reader, layout, "Next", game[:6], "Przegląd, ruch 6 z 7")
    # Past the last disc: the game as it stands.
    step(s, reader, layout, "Next", game)
    reader.wait("the review's end", lambda: not reviewing(reader))
    step(s, reader, layout, "Prior", game[:6], "Przegląd, ruch 6 z 7")
    step(s, reader, layout, "Escape", game)
    reader.wait("the review's end on Escape", lambda: not reviewing(reader))


def test(program, width, height, openbox=False):
    name = "analysis-review-full" if (width, height) == FULL else "analysis-review-compact"
    with Session(program, width, height, name, openbox, accessibility=True) as s:
        _, layout = wait_placed(s, (width, height))
        reader = Listener(s)
        start_series(s, layout)
        # With no window manager the keyboard goes where the pointer clicks last.
        s.click(*layout.at(*layout.mes_area[:2]))
        s.key("a")
        s.wait_window(TITLE)
        for moves in POSITIONS:
            paste(s, layout, moves)
            check_bars(s, reader, program, moves)
        game = POSITIONS[-1] + "1"
        s.key("1")
        wait_board(s, layout, game)
        listed = reader.wait("the blunder listed", lambda: (lines := mistakes(reader)) and any(
            line.startswith("Ruch 6, ") and line.endswith(BLUNDER) for line in lines) and lines)
        s.expect(not any(line.startswith("Ruch 5, ") for line in listed), f"the fifth disc listed: {listed}")
        check_review(s, reader, layout, game)


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
