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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from screen import FULL, Message, Player, open_dialog, start_series, wait_placed  # noqa: E402
from reader import NAME_CHANGED, TEXT_CHANGED, Node, Reader  # noqa: E402
from xharness import RED, YELLOW, Failure, Session, main  # noqa: E402

NAMES = {RED: "Chłopak", YELLOW: "Dziewczyna"}
OTHER = {RED: YELLOW, YELLOW: RED}
ABOUT = ("\n".join([":: Talvio wygrywa ::", "", "Autor: Zespół Morvane", "", "WWW: morvane.example.org",
                    "", "Mail: kontakt@morvane.example.org", "", "GG: 0000000"]))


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
