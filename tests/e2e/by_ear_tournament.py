#!/usr/bin/python3 -B
"""A tournament of two games against "Komputer (łatwy)", from the program's
start to its end, by keys alone and checked against what Orca said.

Usage: by_ear_tournament.py PROGRAM WIDTHxHEIGHT [--openbox]

Orca runs on the session's own bus with its speech logged (no synthesiser).
Each key waits to hear the sentence it brings before the next key; the same
words twice must be heard twice, and every caret move in each field of the
new-game dialog must be answered (a program that freezes on one never is).
"""

import builtins
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from screen import FULL, wait_placed  # noqa: E402
from xharness import WAIT, Failure, Session, main  # noqa: E402

# A disc, what follows it, and where the keys' selection went when its column filled.
DISC = re.compile(r"^(Łucja|Komputer), (czerwony|żółty), kolumna (\d), rząd (\d)\. (.*?)(?: Wybrana kolumna \d, [^.]*\.)?$")
# Orca started by hand from its launcher: without the check for another Orca
# of this user (each test has a bus of its own), with its log written line by line.
LAUNCH = """
import builtins, importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
launcher = importlib.util.module_from_spec(importlib.util.spec_from_loader("orca_launcher", loader))
loader.exec_module(launcher)
launcher.otherOrcas = lambda: []
launcher.open = lambda name, mode="r": builtins.open(name, mode, buffering=1)
sys.exit(launcher.main())
"""


class Orca:
    """Orca and what it has said; `heard` is how much of it the test has taken in."""

    def __init__(self, session):
        self.s = session
        self.home = tempfile.TemporaryDirectory(prefix="morvane-orca-")
        self.log = os.path.join(self.home.name, "orca.log")
        env = dict(session.env, HOME=self.home.name, XDG_CONFIG_HOME=self.home.name + "/config",
                   XDG_DATA_HOME=self.home.name + "/data", XDG_RUNTIME_DIR=self.home.name,
                   SPEECHD_ADDRESS="unix_socket:" + self.home.name + "/no-speech")
        self.proc = subprocess.Popen(["/usr/bin/python3", "-c", LAUNCH, "--disable=braille,braille-monitor",
                                      "--debug-file=" + self.log], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.heard = 0
        self.wait("Screen reader on.")

    def spoken(self):
        try:
            with open(self.log, errors="replace") as log:
                return re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{", log.read(), re.S)
        except FileNotFoundError:
            return []

    def wait(self, what, test=None, timeout=WAIT):
        """Waits for a new sentence that is `what` (or passes test); returns it."""
        test = test or (lambda line: line.rstrip(".") == what.rstrip("."))

        def found(_):
            if self.proc.poll() is not None:
                raise Failure("Orca ended")
            lines = self.spoken()
            for n in range(self.heard, len(lines)):
                if test(lines[n]):
                    self.heard = n + 1
                    return True
            return False
        try:
            self.s.wait_for(f"Orca to say {what!r}", found, timeout)
        except Failure:
            raise Failure(f"Orca never said {what!r}; it said {self.spoken()[self.heard:][-12:]}") from None
        return self.spoken()[self.heard - 1]

    def key(self, key, what, test=None):
        self.s.key(key)
        return self.wait(what, test)

    def stop(self, keep):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if os.path.exists(self.log):
            shutil.copy(self.log, keep)
        self.home.cleanup()


def choose_opponent(orca):
    """Shift+F10, which tells the first entry with its key, Down to
    "Przeciwnik", which tells that it opens a submenu, into it, Down to
    "Komputer (łatwy)", Enter."""
    orca.key("shift+F10", "Podpowiedź H", lambda line: line.startswith("Podpowiedź ") and line.rstrip(".").endswith(" H"))
    orca.key("Down", "Przeciwnik podmenu")
    orca.key("Right", "Drugi gracz", lambda line: line.startswith("Drugi gracz"))
    orca.key("Down", "Komputer (łatwy)", lambda line: line.startswith("Komputer (łatwy)"))
    orca.s.key("Return")


def ends_of_the_board(orca):
    """Left at column 1 and Right at column 7 stay, and say the column again each time."""
    for to, key, words in (("Home", "Left", "kolumna 1, pusta."), ("End", "Right", "kolumna 7, pusta.")):
        orca.key(to, words)
        for _ in range(2):
            orca.key(key, words)


def full_column(orca):
    """A record with column 1 full, pasted; its digit twice is refused twice."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b"111111", env=orca.s.env, timeout=WAIT, check=True)
    said = orca.key("ctrl+v", "Gra z zapisu", lambda line: line.startswith("Gra z zapisu, 6 ruchów. Teraz "))
    if not said.endswith("Łucja."):
        orca.wait("the computer's disc", DISC.match)
    for _ in range(2):
        orca.key("1", "Kolumna 1 jest pełna.")


def same(what):
    return lambda line: line.strip().rstrip(".") == what


def moves(orca, text):
    """Every caret move in a field whose caret is at the end of `text`, each
    answered: a program that freezes on one is never heard again."""
    last = text.split()[-1]
    for key, said in (("Home", text[0]), ("End", "blank"), ("ctrl+Home", text), ("ctrl+End", text),
                      ("ctrl+Left", last), ("ctrl+Right", last), ("Left", text[-1]), ("Right", "blank"),
                      ("shift+Left", text[-1]), ("shift+Right", text[-1])):
        orca.key(key, f"{said!r} on {key}", same(said))
        if key.startswith("shift+"):
            orca.wait("selected" if key.endswith("Left") else "unselected")


def fill_dialog(orca):
    """The dialog by Tab and typing; every caret move in each field."""
    orca.key("ctrl+n", "Nowa gra dialog", lambda line: line.startswith("Nowa gra dialog Alt R rozpoczyna grę, Alt A anuluje"))
    orca.wait("Chłopak")
    orca.s.key("ctrl+a")
    # Ten characters, all a name holds: the last word ends the text.
    orca.s.type("Łucja Maja")
    orca.wait("a", same("a"))
    for key, word in (("ctrl+Left", "Maja"), ("ctrl+Left", "Łucja"), ("ctrl+Right", "Łucja"), ("ctrl+Right", "Maja")):
        orca.key(key, word, same(word))
    moves(orca, "Łucja Maja")
    # An eleventh letter is cut, and a reader hears why.
    orca.key("x", "why the letter was cut", lambda line: line.endswith("Imię może mieć najwyżej 10 znaków."))
    orca.s.key("ctrl+a")
    orca.s.type("Łucja")
    orca.wait("a", same("a"))
    orca.key("Tab", "Płeć gracza 1", lambda line: line.startswith("Płeć gracza 1, M lub K"))
    orca.wait("M")
    moves(orca, "M")
    orca.s.key("BackSpace")
    orca.key("k", "K", lambda line: line.strip().upper() == "K")
    # A second letter empties the field, and a reader hears why.
    orca.key("x", "why the field emptied", lambda line: line.endswith("Tylko M albo K."))
    orca.key("k", "K", lambda line: line.strip().upper() == "K")
    orca.key("Tab", "Imię gracz 2", lambda line: line.startswith("Imię gracz 2"))
    orca.wait("Dziewczyna")
    moves(orca, "Dziewczyna")
    orca.key("Tab", "Płeć gracza 2", lambda line: line.startswith("Płeć gracza 2, M lub K"))
    orca.wait("K")
    moves(orca, "K")
    orca.key("Tab", "Gra pojedyńcza.")
    orca.key("Down", "Turniej")
    orca.key("Tab", "Ile gier", lambda line: line.startswith("Ile gier") and "spin button" in line)
    moves(orca, "1")
    orca.key("Up", "2")
    orca.s.assert_running()
    orca.key("alt+r", "Nowa gra", lambda line: line.startswith("Nowa gra. Rozpoczyna "))


def play(orca):
    """Right and Enter on the human's turns until the game ends; returns its end."""
    heights = [0] * 8
    human_next = orca.spoken()[orca.heard - 1].endswith("Łucja.")
    while True:
        if human_next:
            orca.key("Right", "a column", lambda line: line.startswith("kolumna "))
            orca.s.key("Return")
        said = orca.wait("a disc", DISC.match)
        disc = DISC.match(said)
        column, row = int(disc.group(3)), int(disc.group(4))
        orca.s.expect(row == heights[column] + 1, f"{said!r}: column {column} held {heights[column]} discs")
        heights[column] = row
        rest = disc.group(5)
        if rest.startswith(("Rozgrywkę", "Nikt")):
            return rest
        human_next = disc.group(1) == "Komputer"
        orca.s.expect(rest == ("Teraz Łucja." if human_next else "Teraz Komputer łatwy."), f"after {said!r}")


def test(program, width, height, openbox=False):
    name = "by-ear-tournament-full" if (width, height) == FULL else "by-ear-tournament-compact"
    with Session(program, width, height, name, openbox, accessibility=True) as s:
        wait_placed(s, (width, height))
        orca = Orca(s)
        try:
            orca.s.key("b")
            orca.wait("Plansza pusta.")
            # The same words again are heard again.
            orca.key("b", "Plansza pusta.")
            ends_of_the_board(orca)
            choose_opponent(orca)
            fill_dialog(orca)
            end = play(orca)
            s.expect("Wynik, Łucja " in end and "Do końca turnieju zostało " in end, f"the first game's end {end!r}")
            for _ in range(2):
                orca.key("s", "the standing", lambda line: line.startswith("Wynik, Łucja "))
            orca.key("ctrl+r", "Nowa gra", lambda line: line.startswith("Nowa gra. Rozpoczyna "))
            end = play(orca)
            s.expect("Turniej wygrał" in end or "REMIS" in end or "Turniej" in end, f"the tournament's end {end!r}")
            for _ in range(2):
                orca.key("Return", "the finished game", lambda line: line.startswith("Gra skończona."))
            full_column(orca)
        finally:
            orca.stop(f"{s.name}-orca.log")


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
