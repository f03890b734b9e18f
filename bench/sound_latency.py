#!/usr/bin/env python3
"""From a disc on the screen to its sound at the sound server, on one clock.

A PulseAudio of the benchmark's own plays into a null output whose monitor
is recorded at 1 ms latency; every read of the recording is stamped as it
arrives. morvane runs on a private Xvfb with "Dźwięk" on, in both layouts
(1024x768: cells of 100 px, 1280x1024: of 50 px); for each click the time is
taken from the moment the disc shows on the screen to the arrival of the
first non-silent samples of its sound. The same recording times the floor:
a tone written to pacat through the same server, with a buffer of
1 ms and with one of 40 ms as the program asks for. The program's part is
its figure less the floor with its own buffer.

Usage: sound_latency.py MORVANE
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
from bare_play import start_series, wait_until  # noqa: E402
from sound_server import RATE, SoundServer  # noqa: E402
from window_layout import FULL, RED, SILVER, YELLOW, Layout  # noqa: E402

TARGET_MS = 30
# A sample this far from zero is sound; the null output's silence is zero.
LEVEL = 64
# Columns 1 to 3 in turn: 18 discs and no four.
COLUMNS = [1, 2, 3] * 6
# The program's sink buffer, as the floor's second stream asks for.
PROGRAM_BUFFER_MS = 40
FLOOR_CLICKS = 20
# Quiet this long before the next disc, so that each sound's start is its own.
QUIET_SECONDS = 0.1


def wait_quiet(sound):
    """Until the last QUIET_SECONDS of the recording are silent."""
    frames = int(QUIET_SECONDS * RATE)

    def quiet():
        end = sound.frames()
        return end > frames and sound.first_loud(end - frames, LEVEL) is None
    sound.wait("the sounds to end", quiet)


def sound_after(sound, since):
    """When the first loud samples after frame `since` arrived."""
    frame = sound.wait("a sound", lambda: sound.first_loud(since, LEVEL), timeout=10)
    return sound.arrived(frame)


def floor(sound, latency_ms):
    """Times from writing a 200 ms tone to pacat until it arrives, in ms: as
    long as a disc's sound, as the server starts a stream only once its
    buffer is full."""
    tone = b"".join(int(12000 if (i // 24) % 2 else -12000).to_bytes(2, "little", signed=True) * 2
                    for i in range(RATE // 5))
    player = subprocess.Popen(
        ["pacat", "-s", sound.address, "-d", "morvane", "--raw", "--format=s16le", f"--rate={RATE}",
         "--channels=2", f"--latency-msec={latency_ms}"],
        stdin=subprocess.PIPE, bufsize=0, preexec_fn=xclient.die_with_parent)
    times = []
    try:
        for _ in range(FLOOR_CLICKS + 1):
            wait_quiet(sound)
            since = sound.frames()
            start = time.monotonic()
            player.stdin.write(tone)
            times.append((sound_after(sound, since) - start) * 1000)
    finally:
        player.stdin.close()
        player.wait(timeout=10)
    return times[1:]  # the first one waits for the stream to connect


def discs(sound, morvane, screen):
    """Disc on the screen to its sound, in ms, for each of COLUMNS."""
    config = tempfile.TemporaryDirectory(prefix="morvane-bench-")
    os.makedirs(os.path.join(config.name, "Morvane"))
    with open(os.path.join(config.name, "Morvane", "Morvane.conf"), "w") as f:
        f.write("[General]\ndzwiek=true\n")
    with xclient.XvfbServer(*screen) as server:
        conn = xclient.XConnection(server.display)
        env = xclient.program_env(server.display, config.name, PULSE_SERVER=sound.address)
        proc = subprocess.Popen([morvane], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                preexec_fn=xclient.die_with_parent)
        try:
            window = wait_until(lambda: conn.top_windows(proc.pid), 30, "the window")[0][1]
            layout = Layout(screen, window[0], window[1])
            wait_until(lambda: conn.pixel(*layout.disc(1, 6)) == SILVER, 30, "the board")
            start_series(conn, layout)
            heights = [0] * 7
            times = []
            for column in COLUMNS:
                conn.move(*layout.button(column))
                conn.sync()
                wait_until(lambda: conn.pixel(*layout.button(column)) == RED, 5, "the selected button")
                wait_quiet(sound)
                since = sound.frames()
                cell = layout.disc(column, heights[column - 1] + 1)
                conn.press()
                conn.release()
                conn.sync()
                shown = conn.wait_pixel(*cell, lambda p: p in (RED, YELLOW), 5)
                if shown is None:
                    raise RuntimeError(f"no disc appeared in column {column}")
                times.append((sound_after(sound, since) - shown) * 1000)
                heights[column - 1] += 1
            latencies = stream_latencies(sound)
        finally:
            proc.send_signal(signal.SIGTERM)
            proc.wait(timeout=10)
        conn.close()
    return times, latencies


def stream_latencies(sound):
    """The program's stream as the server reports it: its buffer's and its sink's latency."""
    listing = subprocess.run(["pactl", "-s", sound.address, "list", "sink-inputs"], capture_output=True,
                             text=True).stdout
    return " ".join(" ".join(line.split()) for line in listing.splitlines() if "Latency" in line)


def line(title, times, target=None):
    ordered = sorted(times)
    p95 = ordered[min(len(ordered) - 1, round(0.95 * (len(ordered) - 1)))]
    verdict = "" if target is None else ("" if ordered[-1] <= target else "  MISSED")
    goal = f"  (<= {target} ms)" if target else ""
    print(f"{title:44}{statistics.median(ordered):>8.1f}{p95:>8.1f}{ordered[-1]:>8.1f}{goal}{verdict}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("morvane")
    args = parser.parse_args()
    # The recorder's thread stamps each read at once, not after the main thread's slice.
    sys.setswitchinterval(0.0002)
    with tempfile.TemporaryDirectory(prefix="morvane-bench-") as logs:
        sound = SoundServer(log=os.path.join(logs, "pulseaudio.log")).start()
        try:
            sound.record(latency_ms=1)
            floors = {ms: floor(sound, ms) for ms in (1, PROGRAM_BUFFER_MS)}
            programs = {screen: discs(sound, args.morvane, screen) for screen in (FULL, (1280, 1024))}
        finally:
            sound.close()
    print(f"\nSound: from the disc on the screen to its first samples at the sound server (ms), "
          f"{len(COLUMNS)} discs a layout")
    print(f"{'':44}{'median':>8}{'p95':>8}{'worst':>8}")
    for screen, (times, latencies) in programs.items():
        cell = 100 if screen == FULL else 50
        line(f"morvane, cells of {cell} px ({screen[0]}x{screen[1]})", times, TARGET_MS)
        line("  without the first disc (stream opening)", times[1:], TARGET_MS)
        print(f"  its stream at the server: {latencies}")
    for ms, times in floors.items():
        line(f"floor: pacat with a {ms} ms buffer, write to sound", times)


if __name__ == "__main__":
    main()
