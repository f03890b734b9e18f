#!/usr/bin/python3 -B
"""Play against the computer on a real X server: the context menu, the opponent,
the computer's disc, the hint, taking back and a game played with the keys.

Usage: computer.py PROGRAM WIDTHxHEIGHT [--openbox]
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from screen import FULL, Player, board_is_empty, buttons, cells, start_series, wait_placed  # noqa: E402
from xharness import BLACK, RED, SILVER, YELLOW, Session, main  # noqa: E402

HINT_GREEN = (0, 160, 0)
# 16 discs and no threat: the engine answers from here at once, with or without its book.
OPENING = [3, 3, 5, 7, 7, 3, 1, 4, 6, 1, 7, 6, 6, 7, 5, 7]
# Enabled entries before "Przeciwnik" while nothing can be played again, and
# "Komputer (mistrz)" after "Drugi gracz". The keys skip disabled entries.
OPPONENT_ENTRY, MASTER_ENTRY = 3, 4


def check_menu_by_mouse(s, layout):
    """A right click on the board opens the menu and drops nothing."""
    before = cells(s.shot(), layout)
    point = layout.disc(4, 3)
    s.move(*point)
    opened = s.wait_opened("menu", lambda: s.xdotool("click", 3))
    s.save("menu-mouse")
    s.key("Escape")
    s.wait_closed("the menu", opened)
    s.expect(cells(s.shot(), layout) == before, "a right click changed the board")


def choose_opponent_by_keys(s, entry, above=OPPONENT_ENTRY):
    """Shift+F10, then down to "Przeciwnik" and into it to the entry after "Drugi gracz"."""
    opened = s.wait_opened("menu", lambda: s.key("shift+F10"))
    s.key(*["Down"] * above, "Right")
    s.key(*["Down"] * entry, "Return")
    s.wait_closed("the menu", opened)


def await_disc(s, layout, column, row, what):
    point = layout.disc(column, row)
    return s.wait_for(what, lambda shot: shot.pixel(*point) in (RED, YELLOW), timeout=60)


def heights(board):
    return [sum(1 for row in range(1, 7) if board[(column, row)] != SILVER) for column in range(1, 8)]


def check_computer_game(s, layout):
    """Against "Komputer (mistrz)": its disc shows after the human's, a hint shows green,
    a take back clears both discs."""
    player = Player(s, layout)
    player.new_game()
    for column in OPENING:
        player.drop(column)
    # Away from the buttons, so that none is red under the pointer.
    s.move(*layout.at(*layout.above_buttons))
    opening = cells(s.shot(), layout)
    beginner = opening[(OPENING[0], 1)]
    choose_opponent_by_keys(s, MASTER_ENTRY)
    # The computer plays yellow; with an even count of discs the beginner moves.
    # When that is the computer, its disc may land at any time from here.
    if beginner == RED:
        s.key("1")
        human_last = (1, heights(opening)[0] + 1)
    else:
        human_last = (OPENING[-1], heights(opening)[OPENING[-1] - 1])
    discs = len(OPENING) + (beginner == RED)
    shot = s.wait_for("the computer's disc", lambda shot: sum(heights(cells(shot, layout))) == discs + 1,
                      timeout=60)
    s.save("computer-disc", shot)
    after = cells(shot, layout)
    new = [cell for cell in after if after[cell] != SILVER and opening[cell] == SILVER and cell != human_last]
    s.expect(len(new) == 1 and after[new[0]] == YELLOW, f"the computer's disc: {new}")

    s.key("h")
    shot = s.wait_for("a green hint", lambda shot: HINT_GREEN in buttons(shot, layout), timeout=60)
    s.save("hint", shot)
    s.expect(buttons(shot, layout).count(HINT_GREEN) == 1, "more than one hint")

    # Take back: the computer's disc and the human's before it go, and the hint with them.
    expected = dict(after)
    for cell in new + [human_last]:
        expected[cell] = SILVER
    s.key("ctrl+z")
    shot = s.wait_for("two discs taken back", lambda shot: cells(shot, layout) == expected)
    s.save("take-back", shot)
    s.expect(HINT_GREEN not in buttons(shot, layout), "the hint outlived the take back")


def check_keys_game(s, layout):
    """A two-player game with the keys alone: the beginner's four in column 1."""
    # "Drugi gracz"; after the take back "Ponów ruch" is enabled above it.
    choose_opponent_by_keys(s, 0, OPPONENT_ENTRY + 1)
    s.key("ctrl+r")
    s.wait_for("a new game", lambda shot: board_is_empty(shot, layout))
    for count, key in enumerate("1212121", start=1):
        s.key(key)
        s.wait_for(f"disc {count}", lambda shot: sum(heights(cells(shot, layout))) == count)
    shot = s.wait_for("the winning dots", lambda shot: all(
        shot.pixel(*layout.dot(1, row)) == BLACK for row in range(1, 5)))
    s.save("keys-game", shot)
    s.expect(buttons(shot, layout) == [BLACK] * 7, "column buttons still shown after the win")


def test(program, width, height, openbox=False):
    name = "computer-full" if (width, height) == FULL else "computer-compact"
    with Session(program, width, height, name, openbox) as s:
        _, layout = wait_placed(s, (width, height))
        s.wait_for("the empty board", lambda shot: board_is_empty(shot, layout))
        start_series(s, layout)
        check_menu_by_mouse(s, layout)
        check_computer_game(s, layout)
        check_keys_game(s, layout)


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
