#!/usr/bin/env python3
"""Random pointer and keyboard abuse of the real program on a private Xvfb,
bare or under openbox.

From a fixed seed, sends pointer moves, clicks, double clicks, drags, wheel
turns, key presses (Alt+letters, Tab, Enter, Escape, arrows, editing keys, the
context menu's keys, the column keys 1 to 7, the board's selection, drop and
reading keys, redo, the analysis window's A, the record's copy and paste) and
typed text with Polish letters over the main window, the analysis window and
whatever dialog is on top, until the event count or the time is used up. A normal exit (the close
button was hit) restarts the program; any other exit is a failure.

At the end the program must still run, its board must show no disc above an
empty cell (read from the screen), closing its window must end it with exit
code 0, and the sanitizers (when it was built with them) must have reported
nothing.
"""

import argparse
import contextlib
import glob
import os
import random
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import window_layout  # noqa: E402
import xclient  # noqa: E402
from window_layout import RED, SILVER, YELLOW  # noqa: E402

POLISH = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"

KEYS = ["alt+r", "alt+a", "alt+z", "alt+n", "alt+g", "alt+t", "alt+i", "alt+m", "alt+k",
        "Tab", "shift+Tab", "Return", "KP_Enter", "Escape", "Up", "Down", "Left", "Right",
        "Home", "End", "BackSpace", "Delete", "space", "ctrl+a", "ctrl+z", "ctrl+shift+z",
        "ctrl+c", "ctrl+x", "ctrl+v", "Page_Up", "Page_Down", "F1", "Menu",
        # The context menu and its shortcuts, the hint and the columns.
        "shift+F10", "h", "ctrl+z", "ctrl+r", "ctrl+n", "ctrl+q",
        # Redo, the analysis window, the game's record.
        "ctrl+y", "ctrl+shift+z", "a", "a", "ctrl+c", "ctrl+v",
        "1", "2", "3", "4", "5", "6", "7", "KP_4"] + ["1", "2", "3", "4", "5", "6", "7"] * 2 \
    + ["Left", "Right", "Home", "End", "Return", "space", "Down", "b", "s"] * 2 \
    + ["Page_Up", "Page_Up", "Page_Down", "ctrl+p"]  # the board's keys, a review and a game from it
TEXTS = ["M", "K", "m", "k", "x", "MK", "0", "5", "999", "-5", "+", "1000", ".", ",", "   ",
         "Żółć", "Łukasz", "Gęślą jaźń", "Zażółćgęśl", "Ania", "Ania", "🙂", "a\tb", "12a"]


class Layout(window_layout.Layout):
    """The main window's controls as the monkey aims at them, relative to the window."""

    def __init__(self, screen):
        super().__init__(screen, 0, 0)
        others = [self.new_game, self.next_game, self.info_button, self.to_end]
        # Column buttons often, so that games are played to their end.
        self.hot = self.buttons * 3 + [box for box in others if box]

    def allowed(self, x, y):
        """Anywhere but on the close button."""
        f = self.close_button
        return f is None or not (f[0] <= x < f[0] + f[2] and f[1] <= y < f[1] + f[3])


class Monkey:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.screen = tuple(int(v) for v in args.screen.split("x"))
        self.layout = Layout(self.screen)
        self.out = os.path.abspath(args.out)
        self.events = 0
        self.restarts = 0
        self.over_dialogs = 0
        self.proc = None
        self.main = None
        self.wm = None

    # The program.

    def env(self, display):
        supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "lsan.supp")
        # The opponent the monkey chooses stays in its own folder.
        return xclient.program_env(
            display, os.path.join(self.out, "config"),
            ASAN_OPTIONS=f"log_path={self.out}/asan:detect_leaks=1",
            LSAN_OPTIONS=f"suppressions={supp}:print_suppressions=0",
            UBSAN_OPTIONS=f"log_path={self.out}/ubsan:print_stacktrace=1:halt_on_error=1")

    def remember_opponent(self):
        """Starts against an opponent drawn from the seed: a person or a quick computer level."""
        opponent = self.rng.choice(["", "łatwy", "średni", "trudny"])
        if opponent:
            folder = os.path.join(self.out, "config", "Morvane")
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "Morvane.conf"), "w", encoding="utf-8") as f:
                f.write(f"[General]\nprzeciwnik={opponent}\n")
        print(f"opponent: {opponent or 'a person'}")
        # Falling discs from the start, now and then; the menu turns them and the sound on and off.
        os.makedirs(os.path.join(self.out, "config", "Morvane"), exist_ok=True)
        with open(os.path.join(self.out, "config", "Morvane", "Morvane.conf"), "a", encoding="utf-8") as f:
            if self.rng.random() < 0.5:
                f.write("animacja=true\n" if opponent else "[General]\nanimacja=true\n")

    def start(self):
        if self.proc is not None:
            self.stderr.close()
        self.stderr = open(os.path.join(self.out, "program.log"), "ab")
        self.proc = subprocess.Popen([self.args.program], env=self.env(self.display), stdout=self.stderr,
                                     stderr=self.stderr, preexec_fn=xclient.die_with_parent)
        try:
            self.main = xclient.wait_first_window(self.conn, self.proc, log=self.stderr.name, wm=self.wm)[0][0]
        except xclient.StartFailure as failure:
            raise Failure(str(failure)) from None

    def placed(self, window):
        """Where a window is now: under openbox it is seen first where it
        asked to be, and moves into its frame a moment later."""
        return (*self.conn.origin(window), *self.conn.geometry(window)[2:])

    def windows(self):
        """The viewable top-level windows of the program started last, topmost
        last; a window manager's own windows carry no pid of the program."""
        return self.conn.top_windows(pid=self.proc.pid, unclaimed=False)

    def check_running(self):
        """Restarts a program that exited normally; fails on any other exit."""
        code = self.proc.poll()
        if code is None:
            return
        if code != 0:
            raise Failure(f"the program died with exit code {code} after {self.events} events")
        self.restarts += 1
        self.start()

    def settle(self, timeout=3.0):
        """Waits until the program stops using CPU, so that it keeps up with the events."""
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            try:
                with open(f"/proc/{self.proc.pid}/schedstat") as f:
                    now = f.read().split()[0]
            except OSError:
                return
            if now == last:
                return
            last = now
            time.sleep(0.01)

    # The events.

    def xdotool_env(self):
        # In the C locale xdotool types nothing past the first letter that is not ASCII.
        return {"DISPLAY": self.display, "PATH": os.environ["PATH"], "LC_ALL": "C.UTF-8"}

    def point(self, windows):
        """A random point over the topmost window or, less often, over any of them."""
        window = windows[-1] if self.rng.random() < 0.75 else self.rng.choice(windows)
        wx, wy, ww, wh = window[1]
        while True:
            if window[0] == self.main and self.rng.random() < 0.5:
                x, y, w, h = self.rng.choice(self.layout.hot)
            else:
                x, y, w, h = 0, 0, ww, wh
            px, py = x + self.rng.randrange(w), y + self.rng.randrange(h)
            if window[0] != self.main or self.layout.allowed(px, py):
                return str(wx + px), str(wy + py)

    def batch(self, windows):
        """One xdotool command line of a few events; text typing ends it."""
        args = []
        for _ in range(self.rng.randint(3, 12)):
            self.events += 1
            r = self.rng.random()
            if r < 0.25:
                args += ["mousemove", *self.point(windows)]
            elif r < 0.50:
                args += ["mousemove", *self.point(windows), "click", "1"]
            elif r < 0.58:
                args += ["mousemove", *self.point(windows), "click", "--repeat", "2", "--delay",
                         str(self.rng.randint(20, 120)), "1"]
            elif r < 0.62:
                args += ["mousemove", *self.point(windows), "mousedown", "1",
                         "mousemove", *self.point(windows), "mouseup", "1"]
            elif r < 0.65:
                args += ["mousemove", *self.point(windows), "click", self.rng.choice(["2", "3", "4", "5"])]
            elif r < 0.85:
                args += ["key", "--delay", "5", self.rng.choice(KEYS)]
            elif r < 0.86:
                # "Animacja" or "Dźwięk" on or off: the fourth or third entry from the menu's bottom.
                args += ["key", "--delay", "40", "shift+F10", *["Up"] * self.rng.choice([3, 4]), "Return"]
            else:
                text = self.rng.choice(TEXTS + ["".join(self.rng.choice(POLISH + "abc M") for _ in range(12))])
                args += ["type", "--delay", "5", "--", text]
                break
        return args

    def run_events(self):
        deadline = time.monotonic() + self.args.seconds
        env = self.xdotool_env()
        while self.events < self.args.events and time.monotonic() < deadline:
            self.check_running()
            windows = self.windows()
            if not windows:
                self.restore()
                continue
            self.over_dialogs += len(windows) > 1
            subprocess.run(["xdotool", *self.batch(windows)], env=env, timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.settle()

    # The checks at the end.

    def close_dialogs(self):
        """Closes menus, the new-game dialog, the info box, a refused record's
        message and the analysis window with their keys."""
        env = self.xdotool_env()
        x, y, w, h = self.placed(self.main)
        for key in ["Escape", "alt+a", "alt+z", "a"] * 5:
            self.settle()
            self.check_running()
            if len(self.windows()) == 1:
                break
            subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h - 2), "key", key],
                           env=env, timeout=30, stdout=subprocess.DEVNULL)
        # The pointer rests off the buttons; a tooltip still up goes by itself.
        deadline = time.monotonic() + 20
        while len(self.windows()) > 1:
            if time.monotonic() > deadline:
                raise Failure(f"windows left open: {self.windows()}")
            time.sleep(0.05)

    def restore(self):
        """Brings back a main window minimised from its title bar, as a person
        would from a task bar; only a window manager minimises."""
        if self.args.openbox and not self.conn.viewable(self.main):
            subprocess.run(["xdotool", "windowactivate", "--sync", str(self.main)], env=self.xdotool_env(),
                           timeout=30, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def check_board(self):
        self.restore()
        # A disc still falling lands within a quarter of a second.
        deadline = time.monotonic() + 5
        while (rows := self.board_rows()) and floating_columns(rows) and time.monotonic() < deadline:
            time.sleep(0.05)  # polling interval of the condition
        self.conn.grab().save(os.path.join(self.out, "board.png"))
        print("board on screen:\n  " + "\n  ".join(rows))
        if any("?" in row for row in rows):
            raise Failure("a cell of the board shows none of silver, red and yellow (see board.png)")
        floating = floating_columns(rows)
        if floating:
            raise Failure(f"a disc floats in column {floating} (see board.png)")

    def board_rows(self):
        wx, wy = self.placed(self.main)[:2]
        colours = {SILVER: ".", RED: "r", YELLOW: "y"}
        rows = []
        for row_number in range(6, 0, -1):
            row = ""
            for x in range(1, 8):
                px, py = self.layout.disc(x, row_number)
                row += colours.get(self.conn.pixel(wx + px, wy + py), "?")
            rows.append(row)
        return rows

    def end_program(self):
        self.conn.close_window(self.main)
        try:
            code = self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end when its window was closed") from None
        if code != 0:
            raise Failure(f"the program ended with exit code {code} when its window was closed")

    def check_sanitizers(self):
        self.stderr.close()
        reports = [p for p in glob.glob(os.path.join(self.out, "[au][sb]san.*")) if os.path.getsize(p)]
        with open(os.path.join(self.out, "program.log"), errors="replace") as f:
            log = f.read()
        if "runtime error:" in log or "Sanitizer" in log:
            reports.append("program.log")
        if reports:
            for path in reports:
                with open(os.path.join(self.out, path), errors="replace") as f:
                    print(f.read()[:20000])
            raise Failure(f"sanitizer reports: {reports}")

    def run(self):
        os.makedirs(self.out, exist_ok=True)
        for old in glob.glob(os.path.join(self.out, "*")):
            if os.path.isdir(old):
                shutil.rmtree(old)
            else:
                os.remove(old)
        started = time.monotonic()
        with xclient.XvfbServer(*self.screen) as server, contextlib.ExitStack() as wm:
            if self.args.openbox:
                self.wm = wm.enter_context(xclient.Openbox(server.display))
            self.display = server.display
            self.conn = xclient.XConnection(server.display)
            self.conn.bind_keysyms(xclient.POLISH_KEYSYMS)
            self.remember_opponent()
            self.start()
            self.run_events()
            self.check_running()
            self.close_dialogs()
            self.check_board()
            self.end_program()
        self.check_sanitizers()
        print(f"{self.events} events in {time.monotonic() - started:.0f} s, seed {self.args.seed}, "
              f"{'under openbox' if self.args.openbox else 'no window manager'}, "
              f"{self.restarts} restarts after a normal exit, {self.over_dialogs} batches while a dialog was open")


class Failure(Exception):
    pass


def floating_columns(rows):
    """Columns (1..7) where an empty cell "." lies below a disc; rows run top to bottom."""
    return [x + 1 for x in range(len(rows[0]))
            if "." in "".join(row[x] for row in rows).lstrip(".")]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--screen", default="1024x768")
    parser.add_argument("--events", type=int, default=2000)
    parser.add_argument("--seconds", type=float, default=60, help="time for the events, start-up excluded")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--out", default="monkey-out", help="folder for the logs and the screenshot")
    parser.add_argument("--openbox", action="store_true", help="run the program under openbox")
    args = parser.parse_args()
    try:
        Monkey(args).run()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
