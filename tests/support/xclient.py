"""A private X server and a small client that speaks the X11 protocol itself.

Used by the monkey test and the whole-program benchmark. A process of its own
per query (xdotool, xwininfo, import) costs milliseconds; this client reads a
pixel in a fraction of one, which is what timing a frame needs. Standard
library only.
"""

import ctypes
import os
import signal
import socket
import struct
import subprocess
import time

# Requests of the core protocol.
GET_WINDOW_ATTRIBUTES = 3
SEND_EVENT = 25
GET_GEOMETRY = 14
QUERY_TREE = 15
INTERN_ATOM = 16
GET_PROPERTY = 20
GET_INPUT_FOCUS = 43
GET_IMAGE = 73
QUERY_EXTENSION = 98
CHANGE_KEYBOARD_MAPPING = 100
GET_KEYBOARD_MAPPING = 101

Z_PIXMAP = 2
VIEWABLE = 2

# XTest FakeInput event types.
KEY_PRESS, KEY_RELEASE, BUTTON_PRESS, BUTTON_RELEASE, MOTION = 2, 3, 4, 5, 6


def die_with_parent():
    """For preexec_fn: the child is killed when the script dies, also by SIGKILL."""
    ctypes.CDLL(None).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def _pad(n):
    return (4 - n % 4) % 4


class XvfbServer:
    """An Xvfb on a free display, gone when the context ends."""

    def __init__(self, width, height):
        self.width, self.height = width, height

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.proc.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait(timeout=10)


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

    def viewable(self, window):
        reply = self._request(GET_WINDOW_ATTRIBUTES, 0, struct.pack("<I", window))
        return reply[26] == VIEWABLE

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

    def top_windows(self, pid=None):
        """Viewable top-level windows as (id, (x, y, w, h)), topmost last."""
        found = []
        for window in self.children():
            try:
                if not self.viewable(window):
                    continue
                if pid is not None and self.pid_of(window) not in (pid, None):
                    continue
                found.append((window, self.geometry(window)))
            except RuntimeError:  # destroyed meanwhile
                continue
        return found

    def close_window(self, window):
        """What a window manager's close button does: WM_DELETE_WINDOW."""
        event = struct.pack("<BBHII", 33, 32, 0, window, self.atom("WM_PROTOCOLS"))
        event += struct.pack("<II12x", self.atom("WM_DELETE_WINDOW"), 0)
        self._request(SEND_EVENT, 0, struct.pack("<II", window, 0) + event, reply=False)
        self.sync()

    # Pixels.

    def image(self, x, y, w, h):
        """The screen's pixels as rows of (r, g, b); assumes 24-bit depth in 32-bit pixels."""
        reply = self._request(GET_IMAGE, Z_PIXMAP, struct.pack("<IhhHHI", self.root, x, y, w, h, 0xFFFFFFFF))
        data = memoryview(reply)[32:]
        return [[(data[(r * w + c) * 4 + 2], data[(r * w + c) * 4 + 1], data[(r * w + c) * 4])
                 for c in range(w)] for r in range(h)]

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

    def save_png(self, path, x=0, y=0, w=None, h=None):
        import zlib
        w, h = w or self.width, h or self.height
        rows = self.image(x, y, w, h)
        raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                      + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))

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
