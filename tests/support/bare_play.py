"""The program driven with the bare X client alone, no tool between: for the
benchmarks, which time what the screen shows to the millisecond."""

import time

from window_layout import Layout

# "Rozpocznij" inside the new-game dialog's client area.
START_IN_DIALOG = (176 + 80, 136 + 11)


def wait_until(condition, timeout, what):
    """Polls condition() until it gives something true; returns that."""
    deadline = time.monotonic() + timeout
    while not (result := condition()):
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(0.001)  # polling interval of the condition
    return result


def click(conn, point):
    conn.move(*point)
    conn.press()
    conn.release()
    conn.sync()


def start_series(conn, layout: Layout):
    """Opens the new-game dialog and starts a series with its settings as they are."""
    before = len(conn.top_windows())
    click(conn, layout.centre(layout.new_game))
    wait_until(lambda: len(conn.top_windows()) > before, 10, "the new-game dialog")
    dialog = conn.top_windows()[-1][1]
    click(conn, (dialog[0] + START_IN_DIALOG[0], dialog[1] + START_IN_DIALOG[1]))
    wait_until(lambda: len(conn.top_windows()) == before, 10, "the dialog to close")
