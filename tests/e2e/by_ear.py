#!/usr/bin/python3 -B
"""A whole game against "Komputer (łatwy)" played with the arrows and Enter
alone, heard as a screen reader hears it.

Usage: by_ear.py PROGRAM WIDTHxHEIGHT [--openbox]

A listener on a private accessibility bus records the objects that take the
focus, which is what a screen reader speaks: each disc, the computer's, the
win or the draw and the score must reach it with the right words, in order,
and agree with the discs the screen shows. Orca, where it is installed, runs
on the same bus with its speech logged (no synthesiser), and must have said
the same words in the same order. The player waits to hear each sentence
from Orca before the next key, as a person does; only the computer's disc
may come before Orca got to the human's, and a sentence that Orca reached
after the next had taken the focus is not asked of it. The context menu is
read entry by entry, and the keys reach the board as soon as the new-game
dialog has closed.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from screen import FULL, start_series, wait_placed  # noqa: E402
from reader import Reader  # noqa: E402
from xharness import RED, YELLOW, Failure, Session, main  # noqa: E402

FOCUSED = "object:state-changed:focused"
# More than the menu has: the search for an entry ends.
MENU_ENTRIES = 20
# Orca on a loaded machine may take seconds for a sentence; only a wait this
# long is a failure.
ORCA_WAIT = 60.0
# Orca's log reaches the file in blocks; a key it hears writes more.
FLUSH_EVERY = 0.25
# Where Orca's log shows it handling a filler's gain of the focus; the
# object's states at that moment follow a few lines below.
FOCUS_HANDLED = re.compile(r"OBJECT EVENT: object:state-changed:focused \(1, 0, \[filler \| (.*)\]\)$")
# A disc, what follows it, and where the keys' selection went when its column filled.
DISC = re.compile(r"^(Chłopak|Komputer), (czerwony|żółty), kolumna (\d), rząd (\d)\. (.*?)(?: Wybrana kolumna \d, [^.]*\.)?$")


class Listener(Reader):
    """What took the focus, in order: (role, name)."""

    def __init__(self, session):
        super().__init__(session)
        self.focused = []
        self.listener.register(FOCUSED)

    def _record(self, event):
        super()._record(event)
        if event.type.startswith(FOCUSED) and event.detail1:
            try:
                self.focused.append((event.source.get_role_name(), event.source.get_name()))
            except Exception:  # gone already, as a closed menu's entries are
                pass

    def said(self):
        """The words of the announcements, which a reader meets as nameless fillers' names."""
        self.pump()
        return [name for role, name in self.focused if role == "filler" and name != "Plansza"]

    def wait_said(self, what, test):
        """Waits for words that pass test(); returns them."""
        def probe():
            return next((text for text in self.said()[self.heard:] if test(text)), None)
        found = self.wait(what, probe)
        self.heard = self.said().index(found, self.heard) + 1
        return found


class Orca:
    """Orca on the session's bus, its speech written to a log instead of a synthesiser."""

    def __init__(self, session):
        self.home = tempfile.TemporaryDirectory(prefix="morvane-orca-")
        self.log = os.path.join(self.home.name, "orca.log")
        env = dict(session.env, HOME=self.home.name, XDG_CONFIG_HOME=self.home.name + "/config",
                   XDG_DATA_HOME=self.home.name + "/data", XDG_RUNTIME_DIR=self.home.name,
                   # No speech server: Orca logs what it would say.
                   SPEECHD_ADDRESS="unix_socket:" + self.home.name + "/no-speech")
        # No braille display either: looking for one holds Orca up.
        self.proc = subprocess.Popen(["orca", "--disable=braille,braille-monitor", "--debug-file=" + self.log], env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        def started(_):
            return self.proc.poll() is not None or "Screen reader on." in self.log_text()
        session.wait_for("Orca to start", started, timeout=ORCA_WAIT)
        # Orca runs once per user: another test's may be running.
        self.running = self.proc.poll() is None
        self.heard = 0

    def log_text(self):
        try:
            with open(self.log, errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def wait_said(self, s, text):
        """Waits until Orca's log shows that it said the text after what it was
        last heard to say. A Shift, which the game ignores, now and then makes
        Orca write more of its log."""
        flushed = time.monotonic()

        def said(_):
            nonlocal flushed
            lines = spoken(self.log_text())
            found = next((i for i in range(self.heard, len(lines))
                          if lines[i].rstrip(".") == text.rstrip(".")), None)
            if found is not None:
                self.heard = found + 1
                return True
            if time.monotonic() - flushed > FLUSH_EVERY:
                s.key("shift")
                flushed = time.monotonic()
            return False
        s.wait_for(f"Orca to say {text!r}", said, timeout=ORCA_WAIT)

    def stop(self, keep):
        """Ends Orca, which writes the rest of its log; returns the log. It is kept as `keep`."""
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=ORCA_WAIT)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if os.path.exists(self.log):
            shutil.copy(self.log, keep)
        text = self.log_text()
        self.home.cleanup()
        return text


def spoken(log):
    """What Orca said, in order, from its debug log."""
    return re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{", log)


def late(log):
    """The sentences whose gain of the focus Orca handled only once the focus
    had moved on, from its debug log: Orca speaks no object that has lost it."""
    focused = {}
    name = None
    for line in log.splitlines():
        event = FOCUS_HANDLED.search(line)
        if event:
            name = event.group(1)
        elif name is not None and "states='" in line:
            states = line.split("states='", 1)[1].split("'")[0].split()
            focused[name] = focused.get(name, False) or "focused" in states
            name = None
    return {name for name, held in focused.items() if not held}


def in_order(wanted, heard):
    """Whether every wanted line comes in heard, in this order (Orca ends a sentence with a full stop)."""
    rest = iter(line.rstrip(".") for line in heard)
    return all(any(line == want.rstrip(".") for line in rest) for want in wanted)


def check_menu(s, listener):
    """The context menu is read entry by entry, and used by ear: Down until
    "Przeciwnik" is heard, into it, Down until "Komputer (łatwy)", Enter."""
    listener.pump()
    before = len(listener.focused)

    def heard_last():
        listener.pump()
        focused = listener.focused[before:]
        return focused[-1][1] if focused else None

    def down_to(entry):
        for _ in range(MENU_ENTRIES):
            last = heard_last()
            if last == entry:
                return
            s.key("Down")
            listener.wait("the next entry", lambda: heard_last() != last)
        raise Failure(f"the menu entry {entry!r} was never heard")

    s.key("shift+F10")
    # Open, the menu has no entry chosen; Down chooses the first.
    down_to("Przeciwnik")
    s.key("Right")
    listener.wait("the submenu's first entry", lambda: heard_last() != "Przeciwnik")
    down_to("Komputer (łatwy)")
    s.key("Return")
    roles = {role for role, _ in listener.focused[before:]}
    s.expect(roles & {"menu item", "check menu item", "radio menu item"}, f"the entries read as {roles}")
    with open(f"{s.name}.log", errors="replace") as log:
        complaints = [line for line in log if "Cannot create accessible" in line]
    s.expect(not complaints, f"the menu is not read: {complaints}")


def play(s, listener, layout, orca):
    """Right and Enter on each of the human's turns until the game ends; returns what was said of it.
    With Orca the human waits, as a person would, to hear the computer's disc
    before the next key."""
    heights = [0] * 8
    said = []
    while True:
        text = listener.wait_said("a disc", lambda t: DISC.match(t) or "REMIS" in t or t.startswith("Nowa gra"))
        said.append(text)
        disc = DISC.match(text)
        if not disc:
            continue
        who, colour, column, row = disc.group(1), disc.group(2), int(disc.group(3)), int(disc.group(4))
        s.expect(row == heights[column] + 1, f"{text!r}: column {column} held {heights[column]} discs")
        heights[column] = row
        shown = s.wait_for(f"the disc of {text!r}", lambda shot: shot.pixel(*layout.disc(column, row)) != (192, 192, 192))
        want = (RED, "czerwony", "Chłopak") if who == "Chłopak" else (YELLOW, "żółty", "Komputer")
        s.expect(colour == want[1] and shown.pixel(*layout.disc(column, row)) in (want[0], (0, 0, 0)),
                 f"{text!r} shows {shown.pixel(*layout.disc(column, row))}")
        rest = disc.group(5)
        if rest.startswith("Rozgrywkę") or rest.startswith("Nikt"):
            return said, rest
        if who == "Komputer":
            s.expect(rest == "Teraz Chłopak.", f"after the computer's disc: {rest!r}")
            hear(s, orca, text)
            move(s, listener, orca)
        else:
            s.expect(rest == "Teraz Komputer łatwy.", f"after the human's disc: {rest!r}")


def hear(s, orca, text):
    """Waits for Orca, where it runs, to say the text: a person waits to hear
    the last words before the next key, which would overtake them."""
    if orca:
        orca.wait_said(s, text)


def move(s, listener, orca):
    """One step right (it stays at the last open column) and Enter."""
    s.key("Right")
    hear(s, orca, listener.wait_said("the selected column", lambda t: t.startswith("kolumna ")))
    s.key("Return")


def check_orca(s, log, wanted):
    """Orca said the wanted sentences in this order, but for those it reached
    only after the next had taken the focus: the computer's disc may come
    before Orca has got to the human's."""
    overtaken = late(log)
    asked = [text for text in wanted if text not in overtaken]
    passed = [text for text in wanted if text in overtaken]
    if passed:
        print(f"Orca got to these only after the focus had moved on: {passed}", file=sys.stderr)
    heard = spoken(log)
    s.expect(in_order(asked, heard), f"Orca said {heard}, not {asked} in this order")


def test(program, width, height, openbox=False):
    name = "by-ear-full" if (width, height) == FULL else "by-ear-compact"
    with Session(program, width, height, name, openbox, accessibility=True) as s:
        _, layout = wait_placed(s, (width, height))
        listener = Listener(s)
        listener.heard = 0
        orca = Orca(s) if shutil.which("orca") else None
        if orca and not orca.running:
            print("another Orca of this user runs: the events alone are checked", file=sys.stderr)
            orca.stop(f"{s.name}-orca.log")
            orca = None
        try:
            check_menu(s, listener)
            listener.heard = len(listener.said())
            start_series(s, layout)
            # The beginner is drawn: the computer's disc may come first.
            start = listener.wait_said("the new game", lambda t: t.startswith("Nowa gra. Rozpoczyna "))
            if start.endswith("Chłopak."):
                hear(s, orca, start)
                move(s, listener, orca)
            said, end = play(s, listener, layout, orca)
            s.expect(end.endswith(("Wynik, Chłopak 1, Komputer łatwy 0.", "Wynik, Chłopak 0, Komputer łatwy 1.",
                                   "Wynik, Chłopak 0, Komputer łatwy 0.")), f"the end of the game: {end!r}")
            if "Rozgrywkę" in end:
                s.expect("Czwórka, " in end, f"the four is not said: {end!r}")
            hear(s, orca, said[-1])
            s.key("s")
            standing = listener.wait_said("the standing", lambda t: t.startswith("Wynik, "))
            s.expect(standing.startswith(end[end.index("Wynik, "):]), f"the standing {standing!r} after {end!r}")
            if orca:
                hear(s, orca, standing)
                check_orca(s, orca.stop(f"{s.name}-orca.log"), [start] + said + [standing])
        finally:
            if orca:
                orca.stop(f"{s.name}-orca.log")


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
