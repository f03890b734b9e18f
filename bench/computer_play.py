#!/usr/bin/env python3
"""Play against "Komputer (mistrz)": how long after a human's disc the
computer's disc shows, and how much memory a whole game takes.

The program runs on a private Xvfb of 1024x768 (the full layout, from the
screen's origin) with its own settings folder that names the opponent. Per
seeded game, the human side drops into random open columns (the seed's), and
each wait is timed from the human's disc on screen to the computer's disc on
screen, read straight from the X server; the program's peak resident set
(VmHWM) is read at the end of the game. A computer's first disc on the empty
board follows no human disc and is not counted.

--from N lets both sides of the first N discs be random drops of a
two-player game, after which the computer takes its seat through the
context menu's keys: the figures of the game past its opening.

--analysis opens the analysis window (key A) once the series starts, so that
its background judge of the game works beside the computer: the figures
should not change.
"""

import argparse
import os
import random
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
import xclient  # noqa: E402
from bare_play import click, start_series, wait_until as wait_for  # noqa: E402
from window_layout import BLACK, FULL, RED, SILVER, YELLOW, Layout  # noqa: E402

LAYOUT = Layout(FULL, 0, 0)


def peak_memory_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError("no VmHWM")


class Board:
    """The discs as the screen shows them."""

    def __init__(self, conn):
        self.conn = conn
        self.heights = [0] * 7

    def new_disc(self):
        """The colour of a disc that appeared on top of a column, or None."""
        for column in range(1, 8):
            if self.heights[column - 1] < 6:
                colour = self.conn.pixel(*LAYOUT.disc(column, self.heights[column - 1] + 1))
                if colour in (RED, YELLOW):
                    self.heights[column - 1] += 1
                    return colour
        return None

    def over(self):
        """Every column button hidden: the game has ended."""
        return all(self.conn.pixel(*LAYOUT.button(n)) == BLACK for n in range(1, 8))


def choose_master(display):
    """Shift+F10, "Przeciwnik", "Komputer (mistrz)"."""
    keys = ["shift+F10"] + ["Down"] * 3 + ["Right"] + ["Down"] * 4 + ["Return"]
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True, timeout=30,
                   env={"DISPLAY": display, "PATH": os.environ["PATH"]})


def open_analysis(conn, display):
    """Key A, then its window on the screen beside the board."""
    before = len(conn.top_windows())
    subprocess.run(["xdotool", "key", "a"], check=True, timeout=30,
                   env={"DISPLAY": display, "PATH": os.environ["PATH"]})
    wait_for(lambda: len(conn.top_windows()) > before, 10, "the analysis window")


def random_opening(conn, board, rng, discs):
    """Random drops of both sides that end no game; the board must stay open."""
    for _ in range(discs):
        open_columns = [c for c in range(1, 8) if board.heights[c - 1] < 6]
        click(conn, LAYOUT.button(rng.choice(open_columns)))
        wait_for(board.new_disc, 5, "a disc of the opening")
        if board.over():
            return False
    return True


def play_game(conn, display, program, seed, move_timeout, opening, analysis):
    """The waits of one game, its peak memory and whether it came to its end."""
    rng = random.Random(seed)
    with tempfile.TemporaryDirectory(prefix="morvane-bench-") as config:
        if not opening:
            os.makedirs(os.path.join(config, "Morvane"))
            with open(os.path.join(config, "Morvane", "Morvane.conf"), "w", encoding="utf-8") as f:
                f.write("[General]\nprzeciwnik=mistrz\n")
        env = xclient.program_env(display, config)
        proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                preexec_fn=xclient.die_with_parent)
        try:
            wait_for(lambda: conn.top_windows(), 30, "the window")
            wait_for(lambda: conn.pixel(*LAYOUT.disc(1, 1)) == SILVER, 30, "the board")
            start_series(conn, LAYOUT)
            wait_for(lambda: conn.pixel(*LAYOUT.button(1)) != BLACK, 10, "the column buttons")
            board = Board(conn)
            waits = []
            if analysis:
                open_analysis(conn, display)
            if opening:
                while not random_opening(conn, board, rng, opening):
                    click(conn, LAYOUT.centre(LAYOUT.next_game))
                    wait_for(lambda: conn.pixel(*LAYOUT.disc(1, 1)) == SILVER, 10, "the next game")
                    board = Board(conn)
                conn.move(*LAYOUT.at(*LAYOUT.above_buttons))
                conn.sync()
                choose_master(display)
            try:
                play(conn, board, rng, move_timeout, waits)
            except TimeoutError:
                return waits, peak_memory_mib(proc.pid), False
            return waits, peak_memory_mib(proc.pid), True
        finally:
            proc.send_signal(signal.SIGTERM)
            proc.wait(timeout=30)
            wait_for(lambda: not conn.top_windows(), 10, "the window to go")


def play(conn, board, rng, move_timeout, waits):
    while not board.over():
        open_columns = [c for c in range(1, 8) if board.heights[c - 1] < 6]
        click(conn, LAYOUT.button(rng.choice(open_columns)))
        # The computer plays yellow. When it begins, the click finds its
        # turn and does nothing; its first disc comes untimed.
        if wait_for(board.new_disc, move_timeout, "a disc") == YELLOW:
            continue
        human = time.monotonic()
        if wait_for(lambda: board.new_disc() or board.over(), move_timeout,
                    "the computer's disc") == YELLOW:
            waits.append((time.monotonic() - human) * 1000)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("morvane")
    parser.add_argument("--games", type=int, default=10)
    parser.add_argument("--move-timeout", type=float, default=120.0,
                        help="seconds to wait for one computer's disc before the game is given up")
    parser.add_argument("--from", dest="opening", type=int, default=0,
                        help="random two-player discs before the computer takes its seat")
    parser.add_argument("--analysis", action="store_true",
                        help="with the analysis window open from the start of the series")
    args = parser.parse_args()

    waits, memory, given_up = [], [], 0
    with xclient.XvfbServer(*FULL) as server:
        conn = xclient.XConnection(server.display)
        for seed in range(1, args.games + 1):
            game_waits, peak, finished = play_game(conn, server.display, args.morvane, seed,
                                                   args.move_timeout, args.opening, args.analysis)
            given_up += not finished
            waits += game_waits
            memory.append(peak)
            print(f"game {seed}/{args.games}: {len(game_waits)} computer's discs"
                  f"{'' if finished else ', given up'}", file=sys.stderr, flush=True)

    start = f"from {args.opening} random discs" if args.opening else "from the empty board"
    if args.analysis:
        start += ", the analysis open"
    print(f"\nAgainst \"Komputer (mistrz)\": {args.games} seeded games of random human drops {start}, "
          f"{given_up} given up after {args.move_timeout:g} s without an answer")
    if waits:
        print(f"human's disc to the computer's disc on screen (ms): median {statistics.median(waits):.0f}, "
              f"fastest {min(waits):.0f}, worst {max(waits):.0f}, over {len(waits)} discs (floor 400 ms)")
    if memory:
        print(f"peak resident memory of a game (MiB): median {statistics.median(memory):.1f}, "
              f"largest {max(memory):.1f}")


if __name__ == "__main__":
    main()
