#!/usr/bin/python3 -B
"""The start of the screen that the end-to-end tests and the monkey test
share: openbox, once started, reads every event as it comes; the wait for a
program's first window finds the real program's window, bare and inside
openbox's frame, and when no window comes it says why: what was on the
screen, whether the process still ran and what it printed.

Usage: start_wait.py PROGRAM WIDTHxHEIGHT [--openbox]
"""

import contextlib
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xclient import (START_SECONDS, Openbox, StartFailure, XConnection, XvfbServer, die_with_parent,  # noqa: E402
                     program_env, wait_first_window)
from xharness import Failure, main  # noqa: E402

TITLE = "Morvane v.0.8"


@contextlib.contextmanager
def started(command, env, log):
    proc = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
    try:
        yield proc
    finally:
        if proc.poll() is None:
            proc.kill()
        proc.wait()


def failure_of(conn, command, env, log, wm, timeout):
    """The report of a wait that must fail."""
    with started(command, env, log) as proc:
        try:
            wait_first_window(conn, proc, log=log.name, wm=wm, timeout=timeout)
        except StartFailure as failure:
            return proc, str(failure)
    raise Failure(f"{command} was taken for a program with a window")


def check(condition, message):
    if not condition:
        raise Failure(message)


def test(program, width, height, openbox=False):
    with XvfbServer(width, height) as server, contextlib.ExitStack() as stack, \
            tempfile.TemporaryDirectory(prefix="morvane-config-") as config, \
            open("start-wait" + ("-openbox" if openbox else "") + ".log", "w+b") as log:
        wm = stack.enter_context(Openbox(server.display)) if openbox else None
        conn = XConnection(server.display)
        stack.callback(conn.close)
        if openbox:
            # Once ready, openbox reads each request as it comes: one asked
            # only once is answered. Events sent while it was still starting
            # waited, unread, until another one came.
            probe = conn.create_window()
            conn.ask_frame_extents(probe)
            deadline = time.monotonic() + START_SECONDS
            while not conn.property(probe, "_NET_FRAME_EXTENTS"):
                check(time.monotonic() < deadline, "openbox left a request unanswered after its start")
                time.sleep(0.02)  # polling interval of the condition
        env = program_env(server.display, config)

        with started([program], env, log) as proc:
            window, _ = wait_first_window(conn, proc, log=log.name, wm=wm)[0]
            # The program's own window, not the frame around it.
            check(conn.pid_of(window) == proc.pid, f"window {window:#x} is not the program's")
            check(conn.property(window, "WM_NAME").decode() == TITLE, f"window {window:#x} is not the main window")
            report = conn.screen_report(proc.pid)
            line = next((line for line in report if TITLE in line), "")
            check(f"pid {proc.pid}" in line and "viewable" in line,
                  "the screen's report misses the main window:\n" + "\n".join(report))
            if openbox:
                check("frames" in line and "WM_STATE normal" in line,
                      "the screen's report does not show openbox's frame:\n" + "\n".join(report))

        # A process that runs and never shows a window: the report names it
        # as running, with its CPU time and threads, and lists the screen.
        proc, report = failure_of(conn, ["sh", "-c", "echo thinking; exec sleep 600"], env, log, wm, timeout=1)
        for words in ("showed no window within 1 s", f"process {proc.pid}: running", "CPU ", "thread ",
                      "windows on the screen", "thinking"):
            check(words in report, f"the report of a silent start lacks {words!r}:\n{report}")
        if openbox:
            check("window manager: running" in report, f"the report lacks the window manager:\n{report}")

        # A program that ends first: its exit code and last words, at once.
        _, report = failure_of(conn, ["sh", "-c", "echo cannot start >&2; exit 3"], env, log, wm, timeout=60)
        for words in ("exited with 3 before showing a window", "cannot start"):
            check(words in report, f"the report of an early exit lacks {words!r}:\n{report}")


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
