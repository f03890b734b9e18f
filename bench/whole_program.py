#!/usr/bin/env python3
"""Whole-program figures of morvane beside those of the minimal Qt window.

The programs run in turn on one private Xvfb of 1024x768, where morvane
covers the screen, as the minimal window does; a second yardstick is the
minimal window with one line of text (minimal_window --text). Per run:
  start-up  from just before the process is started until the screen shows the
            window's content (pixels read straight from the X server, about
            every 50 microseconds), and the CPU time used until then;
  memory    peak resident set (VmHWM) once the window is up and idle, before
            any click;
  idle      CPU time (utime + stime) and wake-ups (context switches) over 5 s
            of doing nothing;
  click     from the release of a button press until the screen shows its
            effect: for morvane a disc in the column under the clicked column
            button, for the minimal window its change of colour.
Each figure is the median over the runs (clicks: over all clicks of all runs).
Last, morvane runs a few more times with an accessibility bus of its own and
its accessibility on, as under a screen reader, and the time from pressing
Enter on the column the arrows selected until the disc shows is taken: what
is said of each move must not slow it.
"""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
import xclient  # noqa: E402
from bare_play import start_series, wait_until as wait_for  # noqa: E402
from sound_server import SoundServer  # noqa: E402
from window_layout import FULL, GREY, RED, SILVER, WINDOW_BLUE as BLUE, YELLOW, Layout  # noqa: E402

SCREEN = FULL
LAYOUT = Layout(SCREEN, 0, 0)  # the full layout covers the screen from its origin; blue is also the minimal window's
CONFIG = tempfile.TemporaryDirectory(prefix="morvane-bench-")

# Three columns in turn: no four can form in three columns of alternating
# colours, so every click drops, and no two clicks in a row make a double click.
CLICK_COLUMNS = [1, 2, 3] * 3 + [1, 2]


class Program:
    def __init__(self, name, command, probes, clicker):
        self.name, self.command, self.probes, self.clicker = name, command, probes, clicker
        self.startup, self.startup_cpu, self.memory, self.idle_cpu, self.idle_wakeups, self.clicks = [], [], [], [], [], []


def proc_figures(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime + stime
    status = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            status[key] = value.split()
    wakeups = int(status["voluntary_ctxt_switches"][0]) + int(status["nonvoluntary_ctxt_switches"][0])
    return ticks * 1000 / os.sysconf("SC_CLK_TCK"), wakeups, int(status["VmHWM"][0])


def cpu_so_far(pid):
    """CPU time of all the process's threads in ms, to the nanosecond."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as f:
            total += int(f.read().split()[0])
    return total / 1e6


def shows(conn, probes):
    return all(conn.pixel(x, y) == colour for x, y, colour in probes)


def start_game(conn):
    """Starts a game through the dialog."""
    start_series(conn, LAYOUT)
    first = LAYOUT.button(1)
    wait_for(lambda: conn.pixel(*first) == GREY, 10, "the column buttons")


def timed_drops(conn, select, act):
    """Selects each column of CLICK_COLUMNS with select(column) and drops with
    act(), which returns when it started; the times until each disc shows."""
    heights = [0] * 7
    times = []
    for column in CLICK_COLUMNS:
        select(column)
        button = LAYOUT.button(column)
        wait_for(lambda: conn.pixel(*button) == RED, 5, "the selected button")
        cell = LAYOUT.disc(column, heights[column - 1] + 1)
        start = act()
        seen = conn.wait_pixel(*cell, lambda p: p in (RED, YELLOW), 5)
        if seen is None:
            raise RuntimeError(f"no disc appeared in column {column}")
        times.append(seen - start)
        heights[column - 1] += 1
    return times


def click_morvane(conn):
    """Starts a game, then times clicks on column buttons."""
    start_game(conn)

    def hover(column):
        conn.move(*LAYOUT.button(column))
        conn.sync()

    def click():
        conn.press()
        conn.sync()
        start = time.monotonic()
        conn.release()
        return start
    return timed_drops(conn, hover, click)


def keycode(conn, keysym):
    _, table = conn.keysyms()
    return next(conn.min_keycode + i for i, row in enumerate(table) if keysym in row)


def tap(conn, code):
    conn.key(code, True)
    conn.key(code, False)
    conn.sync()


def keys_morvane(conn):
    """Starts a game, then times Enter on the column that Home and Right select."""
    home, right, enter = (keycode(conn, sym) for sym in (0xFF50, 0xFF53, 0xFF0D))
    # Away from the buttons: only the keys select.
    conn.move(SCREEN[0] - 5, SCREEN[1] - 5)
    start_game(conn)

    def select(column):
        tap(conn, home)
        for _ in range(column - 1):
            tap(conn, right)

    def enter_key():
        # The disc drops at the press.
        start = time.monotonic()
        tap(conn, enter)
        return start
    return timed_drops(conn, select, enter_key)


def timed_in_runs(conn, morvane, env, runs, measure):
    """The times measure(conn) gives, in ms, over `runs` starts of morvane in `env`."""
    times = []
    for _ in range(runs):
        proc = subprocess.Popen([morvane], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                preexec_fn=xclient.die_with_parent)
        try:
            wait_for(lambda: conn.pixel(*LAYOUT.disc(1, 6)) == SILVER, 30, "the window")
            times.extend(t * 1000 for t in measure(conn))
        finally:
            proc.send_signal(signal.SIGTERM)
            proc.wait(timeout=10)
            wait_for(lambda: not conn.top_windows(), 10, "the window to go")
    return times


def keys_with_a_reader(display, morvane, runs):
    """Enter to disc, in ms, over `runs` runs with the accessibility bus up and in use."""
    env = xclient.program_env(display, CONFIG.name)
    with xclient.AccessibilityBus(env):
        conn = xclient.XConnection(display)
        times = timed_in_runs(conn, morvane, env, runs, keys_morvane)
        conn.close()
    return times


def clicks_with_sound(display, morvane, runs):
    """Click to disc, in ms, over `runs` runs with "Dźwięk" on and a sound server to play to."""
    config = tempfile.TemporaryDirectory(prefix="morvane-bench-")
    os.makedirs(os.path.join(config.name, "Morvane"))
    with open(os.path.join(config.name, "Morvane", "Morvane.conf"), "w") as f:
        f.write("[General]\ndzwiek=true\n")
    with tempfile.TemporaryDirectory(prefix="morvane-bench-") as logs:
        sound = SoundServer(log=os.path.join(logs, "pulseaudio.log")).start()
        try:
            env = xclient.program_env(display, config.name, PULSE_SERVER=sound.address)
            conn = xclient.XConnection(display)
            times = timed_in_runs(conn, morvane, env, runs, click_morvane)
            conn.close()
        finally:
            sound.close()
    return times


def click_minimal(conn):
    times = []
    point = (SCREEN[0] // 2, SCREEN[1] // 2)
    conn.move(*point)
    conn.sync()
    colour = BLUE
    for _ in CLICK_COLUMNS:
        colour = YELLOW if colour == BLUE else BLUE
        conn.press()
        conn.sync()
        start = time.monotonic()
        conn.release()
        seen = conn.wait_pixel(*point, lambda p, c=colour: p == c, 5)
        if seen is None:
            raise RuntimeError("the minimal window did not change colour")
        times.append(seen - start)
    return times


def run_once(conn, display, program, idle_seconds, record):
    # No remembered opponent: the two-player game as a first start shows it.
    env = xclient.program_env(display, CONFIG.name)
    conn.move(0, SCREEN[1] - 1)  # away from every control
    conn.sync()
    if shows(conn, program.probes):
        raise RuntimeError("the screen shows the window before it was started")
    start = time.monotonic()
    proc = subprocess.Popen(program.command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            preexec_fn=xclient.die_with_parent)
    try:
        while not shows(conn, program.probes):
            if proc.poll() is not None:
                raise RuntimeError(f"{program.name} exited with {proc.returncode}")
            if time.monotonic() - start > 30:
                raise RuntimeError(f"{program.name} showed no window in 30 s")
        painted = time.monotonic()
        startup_cpu = cpu_so_far(proc.pid)
        time.sleep(1)  # let start-up finish before the idle and memory figures
        cpu_before, wakeups_before, _ = proc_figures(proc.pid)
        time.sleep(idle_seconds)
        cpu_after, wakeups_after, peak = proc_figures(proc.pid)
        clicks = program.clicker(conn)
        if record:
            program.startup.append((painted - start) * 1000)
            program.startup_cpu.append(startup_cpu)
            program.memory.append(peak / 1024)
            program.idle_cpu.append(cpu_after - cpu_before)
            program.idle_wakeups.append(wakeups_after - wakeups_before)
            program.clicks.extend(t * 1000 for t in clicks)
    finally:
        proc.send_signal(signal.SIGTERM)
        proc.wait(timeout=10)
        wait_for(lambda: not conn.top_windows(), 10, "the window to go")


def report(programs, runs, idle, keys, sounding):
    rows = [
        ("start-up to painted window (ms)", "startup", "<= 1.1x", lambda a, b: a <= 1.1 * b),
        ("  CPU used until then (ms)", "startup_cpu", "<= 1.1x", lambda a, b: a <= 1.1 * b),
        ("peak resident memory (MiB)", "memory", "<= 1.1x", lambda a, b: a <= 1.1 * b),
        ("CPU while idle (ms)", "idle_cpu", "none", lambda a, b: a == 0),
        ("wake-ups while idle", "idle_wakeups", "none", lambda a, b: a == 0),
        ("click to disc on screen (ms)", "clicks", "<= 16 ms", lambda a, b: a <= 16),
    ]
    morvane, minimal, with_text = programs
    print(f"\nWhole program: medians of {runs} runs on a {SCREEN[0]}x{SCREEN[1]} Xvfb screen, idle for {idle:g} s")
    print(f"{'figure':33}{'morvane':>9}{'minimal':>9}{'ratio':>7}  {'target':10}"
          f"{'with text':>10}{'ratio':>7}")
    for title, attr, target, met in rows:
        a, b, c = (statistics.median(getattr(p, attr)) for p in programs)
        verdict = "" if met(a, b) else "MISSED"
        print(f"{title:33}{a:>9.2f}{b:>9.2f}{ratio(a, b):>7}  {target:10}{c:>10.2f}{ratio(a, c):>7}  {verdict}")
    clicks = sorted(morvane.clicks)
    print(f"clicks on morvane's column buttons: {len(clicks)}, 90% within {clicks[len(clicks) * 9 // 10]:.2f} ms, "
          f"slowest {clicks[-1]:.2f} ms")
    keys = sorted(keys)
    median = statistics.median(keys)
    print(f"Enter to disc, accessibility on (ms): median {median:.2f}, 90% within {keys[len(keys) * 9 // 10]:.2f}, "
          f"slowest {keys[-1]:.2f} (<= 16 ms){'' if median <= 16 else '  MISSED'}")
    print(f"{'click to disc (ms)':33}{'median':>9}{'90%':>9}{'slowest':>9}")
    for title, times in (("  \"Dźwięk\" off", morvane.clicks), ("  \"Dźwięk\" on, a sound server", sounding)):
        times = sorted(times)
        median = statistics.median(times)
        print(f"{title:33}{median:>9.2f}{times[len(times) * 9 // 10]:>9.2f}{times[-1]:>9.2f}  (<= 16 ms)"
              f"{'' if median <= 16 else '  MISSED'}")


def ratio(a, b):
    return f"{a / b:.2f}" if b else "-"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("morvane")
    parser.add_argument("minimal")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--idle", type=float, default=5.0, help="seconds of idleness measured")
    args = parser.parse_args()

    board = [LAYOUT.disc(1, 6), LAYOUT.disc(7, 1)]
    corner = (SCREEN[0] - 5, SCREEN[1] - 5, BLUE)
    programs = [
        Program("morvane", [args.morvane], [(x, y, SILVER) for x, y in board] + [corner], click_morvane),
        Program("minimal window", [args.minimal], [(x, y, BLUE) for x, y in board] + [corner], click_minimal),
        Program("minimal window with text", [args.minimal, "--text"],
                [(x, y, BLUE) for x, y in board] + [corner], click_minimal),
    ]
    with xclient.XvfbServer(*SCREEN) as server:
        conn = xclient.XConnection(server.display)
        # The first run of each fills the caches (fonts, shared libraries); it is not counted.
        for run in range(args.runs + 1):
            for program in programs:
                run_once(conn, server.display, program, args.idle, record=run > 0)
            print(f"run {run}/{args.runs} done", file=sys.stderr, flush=True)
        conn.close()
        keys = keys_with_a_reader(server.display, args.morvane, 3)
        sounding = clicks_with_sound(server.display, args.morvane, 3)
    report(programs, args.runs, args.idle, keys, sounding)


if __name__ == "__main__":
    main()
