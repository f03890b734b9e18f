#!/usr/bin/python3 -B
"""What a screen reader gets from the program: its AT-SPI tree, read over a
private D-Bus session, against what the window shows.

Usage: screen_reader.py PROGRAM WIDTHxHEIGHT

Every control that shows words is read by exactly those words; only the
board, the column buttons, the close and info buttons and the gender fields
have names of their own; the decorating shapes are not in the tree. Each
change of a shown text reaches the reader as an event.
"""

import os
import sys
import time

from layout import FULL, Message, Player, open_dialog, start_series, wait_placed
from xharness import RED, WAIT, YELLOW, Failure, Session, main

NAMES = {RED: "Chłopak", YELLOW: "Dziewczyna"}
OTHER = {RED: YELLOW, YELLOW: RED}
NAME_CHANGED = "object:property-change:accessible-name"
TEXT_CHANGED = "object:text-changed"
ABOUT = ("\n".join([":: Talvio wygrywa ::", "", "Autor: Zespół Morvane", "", "WWW: morvane.example.org",
                    "", "Mail: kontakt@morvane.example.org", "", "GG: 0000000"]))


class Node:
    """One object of the tree as read at one moment."""

    def __init__(self, accessible, atspi):
        self.accessible = accessible
        self.role = accessible.get_role_name()
        self.name = accessible.get_name()
        self.description = accessible.get_description()
        self.text = (atspi.Text.get_text(accessible, 0, -1)
                     if "Text" in accessible.get_interfaces() and self.role in ("text", "spin button") else None)
        box = atspi.Component.get_extents(accessible, atspi.CoordType.SCREEN)
        self.box = (box.x, box.y, box.width, box.height)
        self.showing = accessible.get_state_set().contains(atspi.StateType.SHOWING)
        self.leaf = accessible.get_child_count() == 0

    def __repr__(self):
        return f"{self.role} {self.name!r}" + (f" text {self.text!r}" if self.text is not None else "")


class Reader:
    """A screen reader's view of the program: the tree and the events on the accessibility bus."""

    def __init__(self, session):
        self.s = session
        # The bus and the display are the session's; the bindings read them when loaded.
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=session.env["DBUS_SESSION_BUS_ADDRESS"],
                          DISPLAY=session.display)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.atspi, self.context = Atspi, GLib.MainContext.default()
        Atspi.init()
        self.events = []
        self.listener = Atspi.EventListener.new(self._record)
        for kind in (NAME_CHANGED, TEXT_CHANGED):
            self.listener.register(kind)
        self.app = self._wait_app()
        # Every read asks the program, never a copy kept by the bindings.
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def _record(self, event):
        self.events.append((event.type, event.source))

    def pump(self):
        while self.context.iteration(False):
            pass

    def _wait_app(self):
        desktop = self.atspi.get_desktop(0)
        deadline = time.monotonic() + WAIT
        while True:
            self.pump()
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_name() == "Morvane":
                    return app
            if time.monotonic() > deadline:
                raise Failure("the program did not appear on the accessibility bus")
            time.sleep(0.05)  # polling interval of the condition

    def window(self, title):
        """The top-level object of the window with this title, waited for."""
        return self.wait(f"the window {title!r} in the tree", lambda: next(
            (child for child in self._children(self.app) if child.get_name() == title), None))

    def _children(self, accessible):
        return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]

    def tree(self, window):
        """The window's descendants in order, depth first."""
        nodes = []

        def walk(accessible):
            for child in self._children(accessible):
                nodes.append(Node(child, self.atspi))
                walk(child)
        walk(window)
        return nodes

    def wait(self, what, probe):
        """Polls probe() until it gives something true; returns that."""
        deadline = time.monotonic() + WAIT
        while True:
            self.s.assert_running()
            self.pump()
            found = probe()
            if found:
                return found
            if time.monotonic() > deadline:
                raise Failure(f"timed out waiting for {what}")
            time.sleep(0.05)  # polling interval of the condition

    def wait_told(self, kind, node):
        """Waits until an event of this kind has been told about the object since the last forget()."""
        self.wait(f"{kind} told of {node}",
                  lambda: any(k.startswith(kind) and source == node.accessible for k, source in self.events))

    def forget(self):
        self.pump()
        self.events.clear()


def at(nodes, point, role):
    """The showing object of this role whose top-left corner is the point."""
    found = [n for n in nodes if n.showing and n.role == role and n.box[:2] == point]
    if len(found) != 1:
        raise Failure(f"{len(found)} showing {role}s at {point}: {nodes}")
    return found[0]


class MainWindow:
    """The main window read by the reader, its controls found where the window shows them."""

    def __init__(self, reader, layout):
        self.r, self.layout = reader, layout
        self.window = reader.window("Morvane v.0.8")

    def read(self):
        return self.r.tree(self.window)

    def message(self, nodes=None):
        x, y = (736, 448) if self.layout.full else (368, 224)
        return at(nodes or self.read(), self.layout.at(x, y), "label")

    def board(self, nodes=None):
        return next(n for n in nodes or self.read() if n.name == "Plansza")

    def wait_read_in_place(self):
        """Waits until the tree has the message where the window shows it:
        the program learns its window's place a moment after the screen does."""
        def placed():
            try:
                return self.message()
            except Failure:
                return None
        self.r.wait("the message where the window shows it", placed)

    def wait_message(self, text):
        return self.r.wait(f"the message {text!r} in the tree", lambda: self.message().name == text)


def expected_main_window(won, player1):
    """(role, name) of every object of the main window, in the tree's order; the message left out."""
    box1 = [("label", "Wygranych: "), ("label", won[0]), ("label", "Kolor:"), ("label", "Czerwony")]
    box2 = [("label", "Wygranych:"), ("label", won[1]), ("label", "Kolor:"), ("label", "Żółty")]
    return ([("filler", "Plansza")] + [("filler", f"Kolumna {n}") for n in range(1, 8)]
            + [("push button", "Nowa gra"), ("label", None), ("push button", "Następna gra"),
               ("push button", "Zamknij grę"), ("push button", "Informacje"), ("panel", player1)] + box1
            + [("panel", "Dziewczyna")] + box2
            + [("text", "Do końca turnieju zostało:"), ("label", "Do końca turnieju zostało:")])


def check_main_window(s, main_window, what, won=("0", "0"), player1="Chłopak", to_end="0"):
    """Every object read as the window shows it."""
    nodes = main_window.read()
    message = main_window.message(nodes)
    got = [(n.role, None if n is message else n.name) for n in nodes]
    want = expected_main_window(won, player1)
    s.expect(got == want, f"{what}: the tree reads {got}, not {want}")
    countdown = [n.text for n in nodes if n.role == "text"]
    s.expect(countdown == [to_end], f"{what}: the countdown reads {countdown}")
    return nodes


def check_start(s, reader, layout):
    main_window = MainWindow(reader, layout)
    main_window.wait_read_in_place()
    frame = Node(main_window.window, reader.atspi)
    window = s.wait_window("Morvane v.0.8")
    s.expect(frame.role == "frame" and frame.box == s.geometry(window),
             f"the window reads as {frame} at {frame.box}, shown at {s.geometry(window)}")
    nodes = check_main_window(s, main_window, "at start")
    message = main_window.message(nodes)
    s.expect(message.name == "Rozpocznij nową grę.", f"the message reads {message.name!r}")
    shown = Message(s.shot(), layout)
    top, height = message.box[1], message.box[3]
    s.expect(top <= shown.rows[0] and shown.rows[-1] < top + height,
             f"the red text on rows {shown.rows[0]}..{shown.rows[-1]} lies outside the message {message.box}")
    s.expect(main_window.board(nodes).description == "Plansza pusta.", "the empty board is described otherwise")
    for node in nodes:
        s.expect(node.name, f"an object without a name: {node} at {node.box}")
    return main_window


def check_moves(s, reader, main_window, layout, player):
    """The message names the player whose disc the screen shows, and is told of each change."""
    start_series(s, layout)
    message = main_window.message()
    starts = message.name
    reader.forget()
    first = player.drop(7)
    s.expect(starts == f"Rozpoczyna: {NAMES[first]}", f"{starts!r} before a {first} disc came first")
    turn = f"Teraz: {NAMES[OTHER[first]]}"
    main_window.wait_message(turn)
    reader.wait_told(NAME_CHANGED, message)
    board = main_window.board().description
    colour = "czerwony" if first == RED else "żółty"
    s.expect(board.startswith(f"Kolumna 7, {colour}."), f"the board after one disc: {board!r}")


def check_win(s, reader, main_window, layout, player):
    """Red wins: the message, the score and the board as shown, each change told."""
    nodes = main_window.read()
    score = at(nodes, layout.at(*((736 + 160, 16 + 96) if layout.full else (368 + 80, 8 + 48))), "label")
    reader.forget()
    player.win_for(RED)
    won = "Rozgrywkę wygrał: \nChłopak!"
    main_window.wait_message(won)
    reader.wait_told(NAME_CHANGED, main_window.message(nodes))
    reader.wait_told(NAME_CHANGED, score)
    check_main_window(s, main_window, "after the win", won=("1", "0"))
    board = main_window.board().description
    s.expect(board.startswith("Czwórka, ") and board.count("rzędy") + board.count("kolumny ") + board.count("skosie") >= 1,
             f"the four is not read on the board: {board!r}")


def check_new_game_dialog(s, reader, main_window, layout):
    """The dialog as shown, its hints under the pointer; then a tournament started from it."""
    dialog = open_dialog(s, layout)
    window = reader.window("Nowa gra")
    nodes = reader.tree(window)
    # The panels only group the controls: read without a name, whatever their role.
    got = [(n.role if n.leaf else "group", n.name, n.text) for n in nodes]
    want = [("push button", "Rozpocznij", None), ("push button", "Anuluj", None), ("status bar", "", None),
            ("group", "", None),
            ("text", "Imię gracza 1:", "Chłopak"), ("label", "Imię gracza 1:", None),
            ("text", "Płeć gracza 1, M lub K", "M"),
            ("text", "Imię gracz 2:", "Dziewczyna"), ("label", "Imię gracz 2:", None),
            ("text", "Płeć gracza 2, M lub K", "K"),
            ("group", "", None),
            ("radio button", "Gra pojedyńcza.", None), ("radio button", "Turniej", None),
            ("group", "", None), ("label", "Ile gier:", None), ("spin button", "Ile gier:", "1")]
    s.expect(got == want, f"the dialog reads {got}, not {want}")

    status = next(n for n in nodes if n.role == "status bar")
    for point, hint in ((dialog.cancel(), "Ustawienia nie zostają zapisane."),
                        (dialog.games(), "Wybierz ile chcesz grać rozgrywek w turnieju."),
                        ((dialog.left + 8 + 320, dialog.top + 8 + 50), "")):
        reader.forget()
        s.move(*point)
        reader.wait(f"the status bar to read {hint!r}", lambda: status.accessible.get_name() == hint)
        reader.wait_told(NAME_CHANGED, status)

    field = next(n for n in nodes if n.name == "Imię gracza 1:" and n.role == "text")
    s.click(*dialog.name(1))
    s.key("ctrl+a")
    reader.forget()
    s.type("Ala")
    reader.wait("the name field to read 'Ala'",
                lambda: reader.atspi.Text.get_text(field.accessible, 0, -1) == "Ala")
    reader.wait_told(TEXT_CHANGED, field)

    s.click(*dialog.tournament())
    s.click(*dialog.games())
    s.key("ctrl+a")
    s.type("3")
    before = main_window.read()
    player1 = next(n for n in before if n.role == "panel")
    countdown = next(n for n in before if n.role == "text")
    reader.forget()
    s.click(*dialog.start())
    s.wait_no_window("Nowa gra")
    check_main_window(s, main_window, "in a tournament of Ala's", player1="Ala", to_end="2")
    reader.wait_told(NAME_CHANGED, player1)
    reader.wait_told(TEXT_CHANGED, countdown)


def check_info_box(s, reader, layout):
    s.click(*layout.centre(layout.info_button))
    s.wait_window("Info...")
    nodes = reader.tree(reader.window("Info..."))
    got = [(n.role, n.name) for n in nodes]
    s.expect(got == [("label", ABOUT), ("push button", "Zamknij")],
             f"the info box reads {got}: the bevels only decorate")
    s.key("Return")
    s.wait_no_window("Info...")


def test(program, width, height, openbox=False):
    name = "reader-full" if (width, height) == FULL else "reader-compact"
    with Session(program, width, height, name, openbox, accessibility=True) as s:
        _, layout = wait_placed(s, (width, height))
        reader = Reader(s)
        main_window = check_start(s, reader, layout)
        player = Player(s, layout)
        check_moves(s, reader, main_window, layout, player)
        check_win(s, reader, main_window, layout, player)
        check_new_game_dialog(s, reader, main_window, layout)
        if layout.full:
            check_info_box(s, reader, layout)


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
