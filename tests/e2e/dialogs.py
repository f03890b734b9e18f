#!/usr/bin/python3 -B
"""The new-game dialog and the info box on a real X server, and tournaments played to the end.

Usage: dialogs.py PROGRAM WIDTHxHEIGHT [--openbox]

Exact texts of the labels are checked in-process; here the texts that a person
can select are read back through the X selections, and the message label is
checked by the lines of red text it shows.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import title_bar  # noqa: E402
from screen import (FULL, Message, Player, board_is_empty, buttons, buttons_are,  # noqa: E402
                    centred_place, open_dialog, same_region, wait_centred, wait_placed)
from xharness import BLACK, GREY, MONEY_GREEN, RED, YELLOW, Session, main  # noqa: E402

MAIN_TITLE = "Morvane v.0.8"

PANEL_GREEN = (145, 193, 145)
STATUS_GREEN = (218, 235, 218)


def field_text(s, point):
    """The whole text of the line edit at point, copied by the keyboard."""
    s.click(*point)
    return s.copied("clipboard", lambda: s.key("ctrl+a", "ctrl+c"))


def replace_text(s, point, text):
    s.click(*point)
    s.key("ctrl+a")
    s.type(text)


def countdown(s, layout):
    """The countdown's text, selected with a triple click as a person would copy it."""
    return s.copied("primary", lambda: s.click(*layout.centre(layout.to_end), repeat=3)).strip()


def check_centred(s, window, what):
    """Centred on the main window, both measured by their outer frames."""
    frame = s.frame(window)
    expected = centred_place(s.frame(s.wait_window(MAIN_TITLE)), frame)
    s.expect(abs(frame[0] - expected[0]) <= 1 and abs(frame[1] - expected[1]) <= 1,
             f"{what}'s frame at {frame[:2]}, not centred on the main window's at {expected}")


def check_dialog_layout(s, layout, dialog):
    check_centred(s, dialog.window, "the dialog")
    title_bar.check(s, dialog.window, "the new-game dialog", {"close"})
    shot = s.shot()
    s.expect(shot.pixel(dialog.left + 8 + 200, dialog.top + 72 + 45) == PANEL_GREEN,
             "mode panel not green")
    s.expect(shot.pixel(dialog.left + 3, dialog.top + 150) == MONEY_GREEN, "dialog not money green")
    s.expect(shot.pixel(dialog.left + 330, dialog.top + 176) == STATUS_GREEN,
             "status bar missing or not pale green")


def check_status_hints(s, dialog):
    """The status bar shows the hint of the control under the pointer, disabled or not."""
    left, top = dialog.left + 2, dialog.top + 169

    def has_text(shot):
        return shot.count(left, top, left + 338, top + 15, lambda p: sum(p) < 300) > 0

    s.move(*dialog.games())  # disabled while "Gra pojedyńcza." is checked
    s.wait_for("the games field's hint", has_text)
    s.move(dialog.left + 8 + 320, dialog.top + 8 + 50)  # the names' panel has no hint
    s.wait_for("an empty status bar over a panel", lambda shot: not has_text(shot))


def set_up_tournament(s, dialog, games):
    s.click(*dialog.tournament())
    s.click(*dialog.games())
    s.key("End", "BackSpace", "BackSpace", "BackSpace")
    s.type(str(games))


def check_first_series(s, layout):
    """Polish names, a "K", a tournament of 5 started with Alt+R, a game won by player 1."""
    before = s.shot()
    dialog = open_dialog(s, layout)
    check_dialog_layout(s, layout, dialog)
    s.save("dialog")
    check_status_hints(s, dialog)
    s.key("ctrl+a")  # no click first: the dialog opens with the keyboard in player 1's name
    s.type("Żaneta")
    replace_text(s, dialog.gender(1), "k")
    replace_text(s, dialog.name(2), "Łukasz")
    replace_text(s, dialog.gender(2), "m")
    set_up_tournament(s, dialog, 5)
    s.save("dialog-filled")
    s.key("Escape", "Return")  # neither closes the dialog nor presses a button
    for point, expected in ((dialog.name(1), "Żaneta"), (dialog.name(2), "Łukasz"),
                            (dialog.gender(1), "K"), (dialog.gender(2), "M")):
        text = field_text(s, point)
        s.expect(text == expected, f"a field holds {text!r} after typing, not {expected!r}")
    s.expect(s.windows("Nowa gra"), "Escape or Enter closed the dialog")
    s.key("alt+r")
    s.wait_no_window("Nowa gra")
    started = s.wait_for("a new game", lambda shot: board_is_empty(shot, layout)
                         and buttons_are(shot, layout, GREY))
    s.save("tournament", started)
    s.expect(countdown(s, layout) == "4", "a tournament of 5 does not show 4 games left")
    for box in (layout.player1, layout.player2):
        s.expect(not same_region(before, started, (*layout.at(*box[:2]), *box[2:])),
                 "a player box still shows the old name")

    one_line = Message(started, layout).height()
    won = Player(s, layout).win_for(RED)
    s.save("won-by-1", won)
    s.expect(buttons(won, layout) == [BLACK] * 7, "column buttons left after the win")
    expect_two_lines(s, Message(won, layout), one_line, "player 1's win")
    s.expect(countdown(s, layout) == "3", "the countdown did not drop to 3")
    return one_line, Message(won, layout).first_line_width(one_line)


def expect_two_lines(s, message, one_line, what):
    s.expect(message.height() > 1.4 * one_line,
             f"{what}: message {message.height()} px high against {one_line} px of one line")


def check_next_game_disabled(s, layout, final):
    """A click on "Następna gra" after the tournament leaves the board as it is."""
    s.click(*layout.centre(layout.next_game))
    # The dialog opens only after the click before it has been handled.
    dialog = open_dialog(s, layout)
    s.click(*dialog.cancel())
    s.wait_no_window("Nowa gra")
    x, y = layout.at(0, layout.board_top)
    board = (x, y, layout.board_width, 6 * layout.cell)
    s.wait_for("the finished board shown again", lambda shot: same_region(final, shot, board))


def check_tournament_of_two(s, layout, one_line, feminine_width):
    """Two games, one won by each player: the tournament ends and no next game starts.

    Player 2 is a man: his win's first line, "Rozgrywkę wygrał:", is a letter
    shorter than "Rozgrywkę wygrała:" of player 1's win before."""
    dialog = open_dialog(s, layout)
    set_up_tournament(s, dialog, 2)
    s.click(*dialog.start())
    s.wait_no_window("Nowa gra")
    s.wait_for("a new game", lambda shot: board_is_empty(shot, layout))
    s.expect(countdown(s, layout) == "1", "a tournament of 2 does not show 1 game left")

    player = Player(s, layout)
    won = Message(player.win_for(YELLOW), layout)
    expect_two_lines(s, won, one_line, "player 2's win")
    shorter = feminine_width - won.first_line_width(one_line)
    s.expect(shorter > one_line / 5,
             f"the feminine win message is only {shorter} px wider than the masculine one")
    s.expect(countdown(s, layout) == "0", "the countdown did not drop to 0")
    s.click(*layout.centre(layout.next_game))
    s.wait_for("the second game", lambda shot: board_is_empty(shot, layout)
               and buttons_are(shot, layout, GREY))
    player.new_game()
    final = player.win_for(RED)
    s.save("tournament-over", final)
    expect_two_lines(s, Message(final, layout), one_line, "the level tournament's end")

    check_next_game_disabled(s, layout, final)
    s.expect(countdown(s, layout) == "0", "the countdown moved after the tournament")


def open_info_box(s, layout):
    s.click(*layout.centre(layout.info_button))
    window = s.wait_window("Info...")
    wait_centred(s, window, s.wait_window(MAIN_TITLE))
    return window


def check_info_box(s, layout):
    window = open_info_box(s, layout)
    left, top, width, height = s.geometry(window)
    s.expect((width, height) == (254, 265), f"info box is {width}x{height}")
    s.expect(s.frame(window) == (left, top, width, height), "the info box has a frame")
    s.expect(abs(left - (1024 - 254) // 2) <= 1 and abs(top - (768 - 265) // 2) <= 1,
             f"info box at {left},{top}, not centred")
    s.save("info", s.wait_pixel("the info box painted", left + 3, top + 3, BLACK))
    s.key("Return")
    s.wait_no_window("Info...")
    # Closed through the window manager, it goes as by its button.
    s.close_through_wm(open_info_box(s, layout))
    s.wait_no_window("Info...")


def close_button(s, window):
    """The close button at the right end of the title bar that openbox draws."""
    x, y, w, _ = s.frame(window)
    _, right, top, _ = s.x.frame_extents(window)
    return x + w - right - 8, y + top // 2


def exists(s, window):
    try:
        s.x.geometry(window)
        return True
    except RuntimeError:  # the X server no longer knows it
        return False


def check_closing(s, layout):
    """The main window does not close while the dialog is open; the dialog's close
    button stores nothing; with no dialog open, closing the main window ends the program."""
    before = s.shot()
    dialog = open_dialog(s, layout)
    s.key("ctrl+a")
    s.type("Zenon")
    s.x.close_window(s.wait_window(MAIN_TITLE))
    s.expect(s.windows("Nowa gra"), "closing the main window closed the dialog over it")
    if s.wm:
        s.click(*close_button(s, dialog.window))
    else:
        s.x.close_window(dialog.window)
    s.wait_no_window("Nowa gra")
    s.wait_for("the dialog closed, not minimised", lambda _: not exists(s, dialog.window))
    box = (*layout.at(*layout.player1[:2]), *layout.player1[2:])
    s.wait_for("the player's box as before", lambda shot: same_region(before, shot, box))
    s.close_through_wm(s.wait_window(MAIN_TITLE))
    code = s.wait_exit("closing the main window through the window manager")
    s.expect(code == 0, f"the program ended with code {code}")


def test(program, width, height, openbox=False):
    name = "dialogs-full" if (width, height) == FULL else "dialogs-compact"
    with Session(program, width, height, name, openbox) as s:
        # Under a window manager the window may still move after it appears.
        _, layout = wait_placed(s, (width, height))
        s.wait_for("the empty board", lambda shot: board_is_empty(shot, layout))
        one_line, feminine_width = check_first_series(s, layout)
        check_tournament_of_two(s, layout, one_line, feminine_width)
        if layout.full:
            check_info_box(s, layout)
        check_closing(s, layout)


if __name__ == "__main__":
    sys.exit(main(test, sys.argv))
