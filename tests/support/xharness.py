"""Drives the real program on a private Xvfb screen, bare or under openbox.

Every wait polls a condition with a deadline; nothing sleeps for a fixed time.
The X server, the window manager and the program die with the test process,
also when CTest kills it.
"""

import signal
import subprocess
import sys
import tempfile
import time

from window_layout import BLACK, GREY, MONEY_GREEN, RED, SILVER, WHITE, WINDOW_BLUE, YELLOW  # noqa: F401
from xclient import (POLISH_KEYSYMS, AccessibilityBus, Openbox, StartFailure, XConnection, XvfbServer,
                     die_with_parent, program_env, wait_first_window)

# Seconds for any one condition: long enough for a loaded machine, and a
# failing test still ends within CTest's time.
WAIT = 30.0
# Seconds after which a key the window manager seems to have missed is pressed again.
KEY_RETRY_SECONDS = 3.0

class Failure(AssertionError):
    pass


class Session:
    """One Xvfb screen with the program running on it, under openbox if asked."""

    def __init__(self, program, width, height, name, openbox=False, accessibility=False):
        self.name = name + ("-openbox" if openbox else "")
        # A settings directory of its own: what one test remembers, another never sees.
        self.config = tempfile.TemporaryDirectory(prefix="morvane-config-")
        self.width, self.height = width, height
        self.server = None
        self.wm = None
        self.bus = None
        self.app = None
        self.x = None
        self.problems = []
        self._start_server()
        if openbox:
            self._start_wm()
        if accessibility:
            self._start_bus()
        self._start_program(program)

    # --- lifetime ---------------------------------------------------------

    def _start_server(self):
        try:
            self.server = XvfbServer(self.width, self.height, dpi=96).start()
        except RuntimeError as error:
            raise Failure(str(error)) from None
        self.display = self.server.display
        self.env = program_env(self.display, self.config.name)
        self.x = XConnection(self.display)
        self.x.bind_keysyms(POLISH_KEYSYMS)

    def _start_wm(self):
        try:
            self.wm = Openbox(self.display).start()
        except RuntimeError as error:
            raise Failure(str(error)) from None

    def _start_bus(self):
        """A D-Bus session of its own with the accessibility bus up before the program starts."""
        try:
            self.bus = AccessibilityBus(self.env).start()
        except RuntimeError as error:
            raise Failure(str(error)) from None

    def _start_program(self, program):
        self.log = open(f"{self.name}.log", "wb")
        self.app = subprocess.Popen([program], env=self.env, stdout=self.log,
                                    stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        # A start may take long on a busy machine; the test's own waits begin
        # once the program shows its window.
        try:
            wait_first_window(self.x, self.app, log=self.log.name, wm=self.wm)
        except StartFailure as failure:
            self._save_quietly("start")
            self.close()
            raise Failure(str(failure)) from None

    def close(self):
        if self.x:
            self.x.close()
            self.x = None
        if self.app:
            if self.app.poll() is None:
                self.app.kill()
                self.app.wait()
            self.log.close()
        if self.wm:
            self.wm.stop()
        if self.bus:
            self.bus.stop()
        if self.server:
            self.server.stop()
        self.config.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, kind, value, trace):
        if kind is not None:
            self._save_quietly("failure")
        self.close()
        if kind is not None or self.problems:
            self._print_log_tail()
        if kind is None and self.problems:
            raise Failure(f"{len(self.problems)} check(s) failed: " + "; ".join(self.problems))
        return False

    def _print_log_tail(self):
        with open(f"{self.name}.log", errors="replace") as log:
            tail = log.readlines()[-30:]
        if tail:
            print(f"--- end of the program's output ({self.name}.log) ---", file=sys.stderr)
            sys.stderr.writelines(tail)

    def _save_quietly(self, label):
        try:
            self.save(label)
        except Exception as error:  # the screen may be gone already
            print(f"no screenshot {label}: {error}", file=sys.stderr)

    def expect(self, condition, message):
        """A check that does not stop the test: the later steps still run and report."""
        if not condition:
            self.problems.append(message)
            print(f"check failed: {message}", file=sys.stderr)
            self._save_quietly(f"check{len(self.problems)}")

    # --- X tools ----------------------------------------------------------

    def run(self, *args, check=True, timeout=WAIT):
        result = subprocess.run(list(args), env=self.env, capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode()

    def xdotool(self, *args, check=True):
        return self.run("xdotool", *map(str, args), check=check)

    def shot(self):
        return self.x.grab()

    def save(self, label, shot=None):
        """Keeps a screenshot as PNG next to the test's log, for people to look at."""
        path = f"{self.name}-{label}.png"
        (shot or self.shot()).save(path)
        return path

    def assert_running(self):
        if self.app.poll() is not None:
            raise Failure(f"the program ended with code {self.app.returncode}")

    # --- waiting ----------------------------------------------------------

    def wait_for(self, what, condition, timeout=WAIT):
        """Polls condition(shot) on fresh screenshots until it holds; returns that shot."""
        deadline = time.monotonic() + timeout
        while True:
            self.assert_running()
            shot = self.shot()
            if condition(shot):
                return shot
            if time.monotonic() > deadline:
                self.save("timeout", shot)
                raise Failure(f"timed out waiting for {what}")

    def wait_pixel(self, what, x, y, colour):
        return self.wait_for(f"{what}: pixel ({x}, {y}) to be {colour}",
                             lambda s: s.pixel(x, y) == colour)

    def windows(self, title):
        """Ids of the visible windows with exactly this title."""
        out = self.xdotool("search", "--onlyvisible", "--name", f"^{title}$", check=False)
        return [int(w) for w in out.split()]

    def poll(self, probe, failure, timeout=WAIT):
        """Polls probe() while the program runs until it gives something true;
        returns that, or fails with the failure's words at the deadline."""
        deadline = time.monotonic() + timeout
        while True:
            self.assert_running()
            found = probe()
            if found:
                return found
            if time.monotonic() > deadline:
                raise Failure(failure)
            time.sleep(0.05)  # polling interval of the condition, not a wait for the program

    def wait_window(self, title, timeout=WAIT):
        return self.poll(lambda: next(iter(self.windows(title)), None), f"no window '{title}' appeared", timeout)

    def wait_no_window(self, title, timeout=WAIT):
        self.poll(lambda: not self.windows(title), f"window '{title}' did not close", timeout)

    def top_windows(self):
        """The program's viewable top-level windows, topmost last; under a
        window manager its frames stand for them."""
        return [w for w, _ in self.x.top_windows(self.app.pid)]

    def wait_opened(self, what, open_window):
        """The windows that open_window() opened, such as a menu, once there."""
        before = set(self.top_windows())
        open_window()
        return self.poll(lambda: [w for w in self.top_windows() if w not in before], f"no {what} opened")

    def wait_closed(self, what, windows):
        self.poll(lambda: not any(w in self.top_windows() for w in windows), f"{what} did not close")

    def geometry(self, window):
        """(left, top, width, height) of a window's inside on the screen."""
        return (*self.x.origin(window), *self.x.geometry(window)[2:])

    def frame(self, window):
        """(left, top, width, height) of a window with the frame a window manager drew."""
        x, y, w, h = self.geometry(window)
        left, right, top, bottom = self.x.frame_extents(window)
        return x - left, y - top, w + left + right, h + top + bottom

    def xprop(self, window, *names):
        """The window's properties as xprop prints them."""
        return self.run("xprop", "-id", str(window), *names)

    def close_through_wm(self, window):
        """What a user does to close a window by its frame: Alt+F4 under openbox;
        with no window manager, the same message the close button sends."""
        if self.wm:
            self._focus(window)
            self.key("alt+F4")
            # Under load openbox has been seen to miss the first key; a user
            # would press it again, on the window still there, not on the one below.
            if self._still_there(window, KEY_RETRY_SECONDS) and self._focus(window):
                self.key("alt+F4")
        else:
            self.x.close_window(window)

    def _focus(self, window):
        """Activates the window and waits until it has the keyboard; False
        when it went meanwhile."""
        activated = subprocess.run(["xdotool", "windowactivate", "--sync", str(window)], env=self.env,
                                   capture_output=True, timeout=WAIT)
        if activated.returncode != 0:
            return False
        return self.poll(lambda: self.xdotool("getwindowfocus", "-f", check=False).strip() == str(window),
                         f"window {window} did not take the keyboard")

    def _still_there(self, window, seconds):
        """Whether window is still viewable after seconds, or the program ended before."""
        title = self.xdotool("getwindowname", window, check=False).strip()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.app.poll() is not None or window not in self.windows(title):
                return False
            time.sleep(0.05)  # polling interval of the condition
        return True

    def wait_exit(self, what, timeout=WAIT):
        try:
            return self.app.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"{what} did not end the program") from None

    # --- input ------------------------------------------------------------

    def move(self, x, y):
        """Moves the pointer; once this returns the X server has moved it, also
        onto the point where it already is (where xdotool's --sync would wait)."""
        self.x.move(x, y)
        self.x.sync()

    def click(self, x, y, repeat=1):
        self.move(x, y)
        self.xdotool("click", "--repeat", repeat, "--delay", 60, 1)

    def key(self, *keys):
        self.xdotool("key", "--delay", 40, *keys)

    def type(self, text):
        self.xdotool("type", "--delay", 60, text)

    def selection(self, which="primary"):
        return self.run("xclip", "-o", "-selection", which, check=False)

    def copied(self, which, copy, timeout=WAIT):
        """The text that copy() puts into the selection: it is first given a
        mark of the test's own, and read once the program has replaced it."""
        mark = f"morvane-test-mark-{time.monotonic_ns()}"
        # xclip keeps serving the mark in the background until another owner takes over.
        subprocess.run(["xclip", "-i", "-selection", which], input=mark.encode(), env=self.env,
                       timeout=timeout, check=True)
        copy()
        deadline = time.monotonic() + timeout
        while (text := self.selection(which)) == mark:
            self.assert_running()
            if time.monotonic() > deadline:
                raise Failure(f"nothing was copied into the {which} selection")
            time.sleep(0.02)  # polling interval of the condition
        return text


def main(test, argv):
    """Runs test(program, width, height) from the command line: PROGRAM WIDTHxHEIGHT [--openbox].

    With --openbox the test is run as test(program, width, height, openbox=True)."""
    options = {"openbox": True} if argv[3:] == ["--openbox"] else {}
    if len(argv) - len(options) != 3:
        print(f"usage: {argv[0]} PROGRAM WIDTHxHEIGHT [--openbox]", file=sys.stderr)
        return 2
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    width, height = map(int, argv[2].split("x"))
    started = time.monotonic()
    try:
        test(argv[1], width, height, **options)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    print(f"passed in {time.monotonic() - started:.1f} s")
    return 0
