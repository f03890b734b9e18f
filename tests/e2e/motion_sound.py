#!/usr/bin/python3 -B
"""Falling discs and sounds on a real X server, with a sound server of the
test's own whose null output is recorded: "Animacja" and "Dźwięk" turned on
in the menu, a disc seen above its cell before it lands, the sounds of
columns 1 and 7 on the left and on the right, and the game playing on once
the sound server has gone.

Usage: motion_sound.py PROGRAM WIDTHxHEIGHT [--openbox]
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from screen import FULL, board_is_empty, start_series, wait_placed  # noqa: E402
from xharness import RED, SILVER, WAIT, YELLOW, Failure, Session, main  # noqa: E402
from sound_server import RATE, SoundServer  # noqa: E402

# Sum of squares over both channels that a disc's sound passes at once and silence never does.
LOUD = 1e10
# Enough of a sound to weigh its channels.
SOUND_SECONDS = 0.3


def sound_after(sound, since, what):
    """(left, right) energy of the first sound recorded after frame `since`."""
    sound.wait(f"the sound of {what}", lambda: sum(sound.energy(since)) > LOUD)
    loud_at = sound.frames()
    sound.wait(f"the whole sound of {what}", lambda: sound.frames() > loud_at + SOUND_SECONDS * RATE)
    return sound.energy(since)


def turn_on(s, entries_from_bottom, key):
    """Opens the menu with its key and checks the entry that many up from the bottom."""
    opened = s.wait_opened("menu", lambda: s.key("shift+F10"))
    s.key(*["Up"] * entries_from_bottom, "Return")
    s.wait_closed("the menu", opened)
    settings = os.path.join(s.config.name, "Morvane", "Morvane.conf")
    deadline = time.monotonic() + WAIT
    while not (os.path.exists(settings) and f"{key}=true" in open(settings).read()):
        if time.monotonic() > deadline:
            raise Failure(f"the menu did not turn {key} on")
        time.sleep(0.05)  # polling interval of the condition


def drop_watching(s, layout, column, row=1):
    """Clicks a disc into the column's empty cell in `row` and reads the
    screen until it lands; whether it was seen above its cell before."""
    landing = layout.dot(column, row)
    above = [layout.dot(column, r) for r in range(row + 1, 7)]
    s.click(*layout.button(column))
    seen_above = False
    deadline = time.monotonic() + WAIT
    while s.x.pixel(*landing) == SILVER:
        if any(s.x.pixel(*point) in (RED, YELLOW) for point in above) and s.x.pixel(*landing) == SILVER:
            seen_above = True
        if time.monotonic() > deadline:
            raise Failure(f"no disc landed in column {column}")
    return seen_above


def log_lines(s):
    with open(f"{s.name}.log", "rb") as log:
        return [line for line in log.read().decode(errors="replace").splitlines()
                if not line.startswith("QStandardPaths:")]


def test(program, width, height, openbox=False):
    name = "motion-sound-" + ("full" if (width, height) == FULL else "compact")
    sound = SoundServer(Failure).start()
    os.environ["PULSE_SERVER"] = sound.address
    try:
        with Session(program, width, height, name, openbox) as s:
            _, layout = wait_placed(s, (width, height))
            s.wait_for("the empty board", lambda shot: board_is_empty(shot, layout))
            # From the bottom: "Zamknij", "Informacje", "Dźwięk", "Animacja".
            turn_on(s, 3, "dzwiek")
            turn_on(s, 4, "animacja")
            start_series(s, layout)
            sound.record()

            for column, louder in ((1, "left"), (7, "right")):
                since = sound.frames()
                # Each fall of a bottom row takes a quarter of a second; a
                # screen read in the middle of one may still miss it.
                s.expect(drop_watching(s, layout, column),
                         f"the disc in column {column} was not seen above its cell")
                left, right = sound_after(sound, since, f"a disc in column {column}")
                s.expect(left > 2 * right if louder == "left" else right > 2 * left,
                         f"column {column}: left {left:.3g}, right {right:.3g}; expected the {louder} louder")

            # Without the sound server the discs still fall and land; the
            # program says so in one line, once it has noticed.
            before = len(log_lines(s))
            sound.stop()
            drop_watching(s, layout, 4, 1)
            deadline = time.monotonic() + WAIT
            while len(log_lines(s)) == before and time.monotonic() < deadline:
                time.sleep(0.05)  # polling interval of the condition
            for column in (5, 6):
                drop_watching(s, layout, column)
            s.assert_running()
            lines = log_lines(s)[before:]
            s.expect(len(lines) <= 1, f"more than one line on losing the sound server: {lines}")
    finally:
        sound.close()


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
