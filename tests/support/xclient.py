"""A private X server, optionally a window manager on it, and a small client
that speaks the X11 protocol itself.

The one X layer of the end-to-end tests, the monkey test and the whole-program
benchmark. A process of its own per query (xdotool, xwininfo, import) costs
milliseconds; this client reads a pixel in a fraction of one, which is what
timing a frame needs, and a whole screen fast enough to poll. Standard
library only.
"""

import ctypes
import os
import select
import signal
import socket
import struct
import subprocess
import time
import zlib

# Requests of the core protocol.
CREATE_WINDOW = 1
DESTROY_WINDOW = 4
GET_WINDOW_ATTRIBUTES = 3
SEND_EVENT = 25
GET_GEOMETRY = 14
QUERY_TREE = 15
INTERN_ATOM = 16
GET_PROPERTY = 20
TRANSLATE_COORDINATES = 40
GET_INPUT_FOCUS = 43
GET_IMAGE = 73
QUERY_EXTENSION = 98
CHANGE_KEYBOARD_MAPPING = 100
GET_KEYBOARD_MAPPING = 101

Z_PIXMAP = 2

# XTest FakeInput event types.
KEY_PRESS, KEY_RELEASE, BUTTON_PRESS, BUTTON_RELEASE, MOTION = 2, 3, 4, 5, 6


# Polish letters as (lower, upper) keysyms. They get keys of their own before
# the program starts: xdotool would otherwise bind each to a spare key only
# while typing it, and a program that reads the keymap after the binding is
# undone receives no letter.
POLISH_KEYSYMS = [(0x1B1, 0x1A1), (0x1E6, 0x1C6), (0x1EA, 0x1CA), (0x1B3, 0x1A3), (0x1F1, 0x1D1),
                  (0xF3, 0xD3), (0x1B6, 0x1A6), (0x1BC, 0x1AC), (0x1BF, 0x1AF)]

# Seconds for a helper or the program to start: on a busy two-core machine
# the sanitizer build has been seen to take a while; a true hang still fails.
START_SECONDS = 120
XVFB_START_SECONDS = START_SECONDS
WM_START_SECONDS = START_SECONDS
BUS_START_SECONDS = START_SECONDS


def die_with_parent():
    """For preexec_fn: the child is killed when the script dies, also by SIGKILL."""
    ctypes.CDLL(None).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def _pad(n):
    return (4 - n % 4) % 4


class _Helper:
    """A program the tests start beside the one under test; start() sets self.proc."""

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
        self.proc.wait(timeout=10)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()


class XvfbServer(_Helper):
    """An Xvfb on a free display, gone when the context ends (or at stop())."""

    def __init__(self, width, height, dpi=None):
        self.width, self.height, self.dpi = width, height, dpi

    def start(self):
        read_end, write_end = os.pipe()
        command = ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24"]
        if self.dpi:
            command += ["-dpi", str(self.dpi)]
        self.proc = subprocess.Popen(
            command + ["-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        os.close(write_end)
        try:
            number = _first_line(read_end, XVFB_START_SECONDS)
        finally:
            os.close(read_end)
        if not number:
            self.stop()
            raise RuntimeError("Xvfb did not report its display number")
        self.display = ":" + number
        return self



class Openbox(_Helper):
    """openbox managing a display, gone when the context ends (or at stop()).

    Started with its stock configuration, as a user meets it; ready once it
    answers a request for a window's frame extents (_NET_REQUEST_FRAME_EXTENTS).

    openbox announces itself (_NET_SUPPORTING_WM_CHECK) early in its
    start-up; what reaches it before that start-up ends waits unread until
    another event wakes it, so under load a window mapped then never showed.
    Asked again now and then, the request also wakes it."""

    # Seconds between two requests; each also wakes an openbox that sleeps
    # with events already read.
    ASK_AGAIN_SECONDS = 0.5

    def __init__(self, display):
        self.display = display

    def start(self):
        self.proc = subprocess.Popen(
            ["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=self.display),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        try:
            wait_window_manager(self.display, lambda: self.proc.poll() is None)
        except RuntimeError:
            self.stop()
            raise
        return self


def wait_window_manager(display, running, timeout=WM_START_SECONDS):
    """Returns once the window manager answers a request for frame extents,
    asked again now and then; fails when running() turns false or at the deadline."""
    conn = XConnection(display)
    try:
        probe = conn.create_window()
        deadline = time.monotonic() + timeout
        asked = None
        while not conn.property(probe, "_NET_FRAME_EXTENTS"):
            if not running():
                raise RuntimeError("the window manager ended")
            now = time.monotonic()
            if now > deadline:
                raise RuntimeError("the window manager did not take over the screen")
            if asked is None or now - asked > Openbox.ASK_AGAIN_SECONDS:
                conn.ask_frame_extents(probe)
                asked = now
            time.sleep(0.02)  # polling interval of the condition
        conn.destroy_window(probe)
    finally:
        conn.close()



class DBusSession(_Helper):
    """A private D-Bus session bus for the program and the test, gone at stop().

    What it starts on demand, such as the accessibility bus, ends with it.
    """

    def __init__(self, env):
        self.env = env

    def start(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write_end}"],
            pass_fds=(write_end,), env=self.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        os.close(write_end)
        try:
            self.address = _first_line(read_end, BUS_START_SECONDS)
        finally:
            os.close(read_end)
        if not self.address:
            self.stop()
            raise RuntimeError("dbus-daemon did not report its address")
        return self



class AccessibilityBus(DBusSession):
    """A private D-Bus session with the accessibility bus up on it, before
    the program starts; env gets what makes a Qt program speak there."""

    def start(self):
        super().start()
        self.env.update(DBUS_SESSION_BUS_ADDRESS=self.address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        # Asking for its address starts the accessibility bus.
        asked = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True,
                               timeout=BUS_START_SECONDS)
        if asked.returncode != 0:
            self.stop()
            raise RuntimeError(f"no accessibility bus: {asked.stderr.decode(errors='replace')}")
        return self


class StartFailure(RuntimeError):
    """The program showed no window; the message says what was on the screen."""


def wait_first_window(conn, proc, log=None, wm=None, timeout=START_SECONDS):
    """The viewable top-level windows of the process proc, once it shows one.

    Fails when it ends first or at the deadline, with a report of the screen,
    the process, the window manager and the end of the program's output (log)."""
    started = time.monotonic()
    while True:
        found = conn.top_windows(pid=proc.pid, unclaimed=False)
        if found:
            return found
        if proc.poll() is not None:
            problem = f"the program exited with {proc.returncode} before showing a window"
            break
        if time.monotonic() - started > timeout:
            problem = f"the program showed no window within {timeout:.0f} s"
            break
        time.sleep(0.01)  # polling interval of the condition
    lines = [problem, *process_report(proc), *conn.screen_report(proc.pid)]
    if wm is not None:
        lines.append("window manager: " + ("running" if wm.proc.poll() is None else f"ended with {wm.proc.returncode}"))
    if log:
        lines += ["end of the program's output:", *log_tail(log)]
    raise StartFailure("\n  ".join(lines))


def process_report(proc):
    """Whether the process runs, the CPU time it used and what each thread waits in."""
    if proc.poll() is not None:
        return [f"process {proc.pid}: ended with {proc.returncode}"]
    try:
        fields = _stat_fields(f"/proc/{proc.pid}/stat")
        ticks = os.sysconf("SC_CLK_TCK")
        lines = [f"process {proc.pid}: running, state {fields[0]}, "
                 f"CPU {(int(fields[11]) + int(fields[12])) / ticks:.2f} s"]
        for task in sorted(os.listdir(f"/proc/{proc.pid}/task"), key=int):
            with open(f"/proc/{proc.pid}/task/{task}/comm") as comm, open(f"/proc/{proc.pid}/task/{task}/wchan") as wchan:
                lines.append(f"  thread {task} {comm.read().strip()}: state "
                             f"{_stat_fields(f'/proc/{proc.pid}/task/{task}/stat')[0]}, waits in {wchan.read() or '-'}")
        return lines
    except OSError as error:  # ended meanwhile
        return [f"process {proc.pid}: {error}"]


def _stat_fields(path):
    """The fields of a /proc stat file after the command's name, which may hold spaces."""
    with open(path) as stat:
        return stat.read().rpartition(")")[2].split()


def log_tail(path, lines=30):
    try:
        with open(path, errors="replace") as log:
            return [line.rstrip("\n") for line in log.readlines()[-lines:]]
    except OSError as error:
        return [str(error)]


def program_env(display, config, **more):
    """The environment for the program on a private display: on X, whatever
    the session around it runs, with a settings folder of the caller's."""
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=config, **more)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def _first_line(fd, timeout):
    """The first line written to fd, stripped; empty when none comes in time."""
    line = b""
    deadline = time.monotonic() + timeout
    while not line.endswith(b"\n"):
        ready, _, _ = select.select([fd], [], [], max(0, deadline - time.monotonic()))
        chunk = os.read(fd, 16) if ready else b""
        if not chunk:
            return ""
        line += chunk
    return line.decode().strip()


class Shot:
    """A screenshot of the whole screen, read pixel by pixel as (red, green, blue)."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def count(self, left, top, right, bottom, test):
        """How many pixels of the box [left, right) x [top, bottom) pass test."""
        return sum(1 for y in range(top, bottom) for x in range(left, right)
                   if test(self.pixel(x, y)))

    def rows(self, left, top, right, bottom, test):
        """The rows of the box holding at least one pixel that passes test."""
        return [y for y in range(top, bottom)
                if any(test(self.pixel(x, y)) for x in range(left, right))]

    def save(self, path):
        """Writes the shot as a PNG file, for people to look at."""
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        line = self.width * 3
        raw = b"".join(b"\0" + self.rgb[y * line:(y + 1) * line] for y in range(self.height))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                      + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


class XConnection:
    def __init__(self, display):
        number = display.lstrip(":").split(".")[0]
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(f"/tmp/.X11-unix/X{number}")
        self.sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise RuntimeError("X server refused the connection")
        setup = self._read(struct.unpack_from("<H", head, 6)[0] * 4)
        vendor_len, = struct.unpack_from("<H", setup, 16)
        formats, self.min_keycode, self.max_keycode = setup[21], setup[26], setup[27]
        screen = 32 + vendor_len + _pad(vendor_len) + 8 * formats
        self.root, = struct.unpack_from("<I", setup, screen)
        self._id_base, self._id_mask = struct.unpack_from("<II", setup, 4)
        self._ids = 0
        self.width, self.height = struct.unpack_from("<HH", setup, screen + 20)
        self._atoms = {}
        self._xtest = None

    def close(self):
        self.sock.close()

    def _read(self, n):
        data = bytearray()
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise ConnectionError("X server closed the connection")
            data += chunk
        return bytes(data)

    def _request(self, opcode, data=1, body=b"", reply=True):
        length = 1 + (len(body) + 3) // 4
        self.sock.sendall(struct.pack("<BBH", opcode, data, length) + body + b"\0" * _pad(len(body)))
        if not reply:
            return None
        while True:
            packet = self._read(32)
            if packet[0] == 0:
                raise RuntimeError(f"X error {packet[1]} for request {opcode}")
            if packet[0] == 1:
                extra, = struct.unpack_from("<I", packet, 4)
                return packet + self._read(extra * 4)
            # Events nobody asked for (MappingNotify reaches every client): skip.

    def sync(self):
        """Returns once the server has handled every request sent before."""
        self._request(GET_INPUT_FOCUS, 0)

    def atom(self, name):
        if name not in self._atoms:
            raw = name.encode()
            reply = self._request(INTERN_ATOM, 0, struct.pack("<Hxx", len(raw)) + raw)
            self._atoms[name], = struct.unpack_from("<I", reply, 8)
        return self._atoms[name]

    # Windows.

    def children(self, window=None):
        """Child windows, bottom of the stack first."""
        reply = self._request(QUERY_TREE, 0, struct.pack("<I", window or self.root))
        count, = struct.unpack_from("<H", reply, 16)
        return list(struct.unpack_from(f"<{count}I", reply, 32))

    def origin(self, window):
        """Where the window's top-left inner corner is on the screen."""
        reply = self._request(TRANSLATE_COORDINATES, 0, struct.pack("<IIhh", window, self.root, 0, 0))
        return struct.unpack_from("<hh", reply, 12)

    def client(self, window):
        """The program's window in a top-level window: itself, or, where a
        window manager has framed it, the managed window (with WM_STATE) inside."""
        if self.property(window, "WM_STATE"):
            return window
        for child in self.children(window):
            found = self.client(child)
            if found:
                return found
        return None

    def frame_extents(self, window):
        """left, right, top, bottom of the frame a window manager drew around it."""
        value = self.property(window, "_NET_FRAME_EXTENTS")
        return struct.unpack("<4I", value) if len(value) == 16 else (0, 0, 0, 0)

    def viewable(self, window):
        return self.map_state(window) == "viewable"

    def geometry(self, window):
        """x, y, width, height of a top-level window (relative to the root)."""
        reply = self._request(GET_GEOMETRY, 0, struct.pack("<I", window))
        return struct.unpack_from("<hhHH", reply, 12)

    def property(self, window, name):
        reply = self._request(GET_PROPERTY, 0, struct.pack("<IIIII", window, self.atom(name), 0, 0, 1024))
        unit = reply[1] // 8
        count, = struct.unpack_from("<I", reply, 16)
        return reply[32:32 + count * unit]

    def pid_of(self, window):
        value = self.property(window, "_NET_WM_PID")
        return struct.unpack("<I", value)[0] if len(value) == 4 else None

    def top_windows(self, pid=None, unclaimed=True):
        """Viewable top-level windows on the screen as (id, (x, y, w, h)), topmost last.

        Under a window manager each frame stands for the program's window in it.
        With a pid, only the windows of that process, and (unless unclaimed is
        False) those that name no process."""
        found = []
        for window in self.children():
            try:
                if not self.viewable(window):
                    continue
                x, y, w, h = self.geometry(window)
                if x + w <= 0 or y + h <= 0:  # a window manager's hidden helper
                    continue
                window = self.client(window) or window
                if pid is not None and self.pid_of(window) not in ((pid, None) if unclaimed else (pid,)):
                    continue
                found.append((window, (*self.origin(window), *self.geometry(window)[2:])))
            except RuntimeError:  # destroyed meanwhile
                continue
        return found

    def screen_report(self, pid):
        """Each window on the root, mapped or not, as a line: what a failed
        wait for a window saw."""
        lines = [f"windows on the screen (the program is process {pid}), bottom first:"]
        for window in self.children():
            try:
                client = self.client(window)
                line = f"  {window:#x} {self.map_state(window)} at {self.geometry(window)}"
                if client and client != window:
                    line += f", frames {client:#x} {self.map_state(client)}"
                shown = client or window
                name = self.property(shown, "WM_NAME").decode(errors="replace")
                line += f", pid {self.pid_of(shown)}, WM_STATE {self.wm_state(shown)}, name {name!r}"
            except RuntimeError:
                line = f"  {window:#x} destroyed meanwhile"
            lines.append(line)
        return lines

    def map_state(self, window):
        reply = self._request(GET_WINDOW_ATTRIBUTES, 0, struct.pack("<I", window))
        return ("unmapped", "unviewable", "viewable")[reply[26]]

    def wm_state(self, window):
        value = self.property(window, "WM_STATE")
        return ("withdrawn", "normal", "?", "iconic")[value[0]] if value and value[0] in (0, 1, 3) else None

    def create_window(self):
        """A new unmapped 1x1 window of this client, for asking the window manager."""
        self._ids += 1
        window = self._id_base | (self._ids & self._id_mask)
        # Depth, class and visual copied from the root; no attributes.
        self._request(CREATE_WINDOW, 0, struct.pack("<IIhhHHHHII", window, self.root, 0, 0, 1, 1, 0, 0, 0, 0),
                      reply=False)
        self.sync()
        return window

    def destroy_window(self, window):
        self._request(DESTROY_WINDOW, 0, struct.pack("<I", window), reply=False)
        self.sync()

    def ask_frame_extents(self, window):
        """_NET_REQUEST_FRAME_EXTENTS for window, to the window manager."""
        event = struct.pack("<BBHII", 33, 32, 0, window, self.atom("_NET_REQUEST_FRAME_EXTENTS")) + b"\0" * 20
        redirect_and_notify = 0x180000  # SubstructureRedirect | SubstructureNotify
        self._request(SEND_EVENT, 0, struct.pack("<II", self.root, redirect_and_notify) + event, reply=False)
        self.sync()

    def close_window(self, window):
        """What a window manager's close button does: WM_DELETE_WINDOW."""
        event = struct.pack("<BBHII", 33, 32, 0, window, self.atom("WM_PROTOCOLS"))
        event += struct.pack("<II12x", self.atom("WM_DELETE_WINDOW"), 0)
        self._request(SEND_EVENT, 0, struct.pack("<II", window, 0) + event, reply=False)
        self.sync()

    # Pixels.

    def grab(self):
        """The whole screen; assumes 24-bit depth in 32-bit pixels."""
        w, h = self.width, self.height
        reply = self._request(GET_IMAGE, Z_PIXMAP, struct.pack("<IhhHHI", self.root, 0, 0, w, h, 0xFFFFFFFF))
        bgrx = reply[32:32 + w * h * 4]
        rgb = bytearray(w * h * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
        return Shot(w, h, bytes(rgb))

    def pixel(self, x, y):
        reply = self._request(GET_IMAGE, Z_PIXMAP, struct.pack("<IhhHHI", self.root, x, y, 1, 1, 0xFFFFFFFF))
        return reply[34], reply[33], reply[32]

    def wait_pixel(self, x, y, accept, timeout):
        """Polls until accept(pixel) holds; returns the time it was seen, or None."""
        deadline = time.monotonic() + timeout
        while True:
            now = time.monotonic()
            if accept(self.pixel(x, y)):
                return now
            if now > deadline:
                return None

    # Input through the XTest extension.

    def _fake(self, kind, detail, x=0, y=0):
        if self._xtest is None:
            raw = b"XTEST"
            reply = self._request(QUERY_EXTENSION, 0, struct.pack("<Hxx", len(raw)) + raw)
            if not reply[8]:
                raise RuntimeError("the X server has no XTEST")
            self._xtest = reply[9]
        body = struct.pack("<BBxxIIIIhhIxxxB", kind, detail, 0, self.root, 0, 0, x, y, 0, 0)
        self._request(self._xtest, 2, body, reply=False)

    def move(self, x, y):
        self._fake(MOTION, 0, x, y)

    def press(self, button=1):
        self._fake(BUTTON_PRESS, button)

    def release(self, button=1):
        self._fake(BUTTON_RELEASE, button)

    def key(self, keycode, press):
        self._fake(KEY_PRESS if press else KEY_RELEASE, keycode)

    # The keyboard map.

    def keysyms(self):
        """keysyms-per-keycode and the table of keysyms, one row per keycode."""
        count = self.max_keycode - self.min_keycode + 1
        reply = self._request(GET_KEYBOARD_MAPPING, 0, struct.pack("<BBxx", self.min_keycode, count))
        per = reply[1]
        syms = struct.unpack_from(f"<{count * per}I", reply, 32)
        return per, [list(syms[i * per:(i + 1) * per]) for i in range(count)]

    def bind_keysyms(self, pairs):
        """Puts each (lower, upper) pair of keysyms on a keycode that has none."""
        per, table = self.keysyms()
        free = [i for i, row in enumerate(table) if not any(row)]
        if len(free) < len(pairs):
            raise RuntimeError("not enough free keycodes")
        for index, (lower, upper) in zip(free, pairs):
            row = [lower, upper] + [0] * (per - 2)
            self._request(CHANGE_KEYBOARD_MAPPING, 1,
                          struct.pack(f"<BBxx{per}I", self.min_keycode + index, per, *row), reply=False)
        self.sync()


if __name__ == "__main__":
    # For shell scripts: xclient.py wait-wm DISPLAY PID
    import sys
    if sys.argv[1:2] != ["wait-wm"] or len(sys.argv) != 4:
        sys.exit("usage: xclient.py wait-wm DISPLAY PID")
    try:
        wait_window_manager(sys.argv[2], lambda: os.path.exists(f"/proc/{sys.argv[3]}"))
    except RuntimeError as error:
        sys.exit(str(error))
