"""The two things the tests ask of the X server directly, through the system's libX11:
screenshots fast enough to poll, and keys for the Polish letters."""

import ctypes
import struct
import zlib

_x11 = ctypes.CDLL("libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
_x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                     ctypes.POINTER(ctypes.c_int)]
_x11.XStringToKeysym.restype = ctypes.c_ulong
_x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p),
                ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


_x11.XGetImage.restype = ctypes.POINTER(_XImage)
_x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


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

    def png(self):
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        line = self.width * 3
        raw = b"".join(b"\0" + self.rgb[y * line:(y + 1) * line] for y in range(self.height))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


class Display:
    """A connection of the test's own to the X server."""

    def __init__(self, name):
        self.conn = _x11.XOpenDisplay(name.encode())
        if not self.conn:
            raise OSError(f"cannot open display {name}")
        self.root = _x11.XDefaultRootWindow(self.conn)

    def close(self):
        _x11.XCloseDisplay(ctypes.c_void_p(self.conn))

    def grab(self, width, height):
        image = _x11.XGetImage(self.conn, self.root, 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
        if not image:
            raise OSError("XGetImage failed")
        try:
            img = image.contents
            if img.bits_per_pixel != 32 or img.byte_order != 0:
                raise OSError(f"unexpected screen format: {img.bits_per_pixel} bits per pixel")
            bgrx = ctypes.string_at(img.data, img.bytes_per_line * height)
        finally:
            image.contents.destroy_image(ctypes.cast(image, ctypes.c_void_p))
        line = width * 4
        if img.bytes_per_line != line:
            bgrx = b"".join(bgrx[y * img.bytes_per_line:y * img.bytes_per_line + line]
                            for y in range(height))
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
        return Shot(width, height, bytes(rgb))

    def add_keys(self, lower_names):
        """Gives each letter (by its lower-case keysym name) a free key, capital on Shift."""
        first, last, per_key = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        _x11.XDisplayKeycodes(ctypes.c_void_p(self.conn), ctypes.byref(first), ctypes.byref(last))
        count = last.value - first.value + 1
        mapping = _x11.XGetKeyboardMapping(self.conn, first.value, count, ctypes.byref(per_key))
        width = per_key.value
        free = [first.value + k for k in range(count)
                if not any(mapping[k * width + i] for i in range(width))]
        _x11.XFree(mapping)
        if len(free) < len(lower_names):
            raise OSError("not enough free keys")
        for keycode, name in zip(free, lower_names):
            syms = [_x11.XStringToKeysym(n.encode()) for n in (name, name.capitalize())]
            row = (ctypes.c_ulong * width)(*syms, *[0] * (width - 2))
            _x11.XChangeKeyboardMapping(self.conn, keycode, width, row, 1)
        _x11.XSync(ctypes.c_void_p(self.conn), 0)
