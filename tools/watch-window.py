#!/usr/bin/python3
"""Watches an X window for the title picture and then for the play link, in one process.

    watch-window.py WINDOW TIMEOUT KIND=POINTS@LINK [KIND=POINTS@LINK ...]

It prints "ready" once it watches. Each KIND is one way the game may place its picture in
the window. POINTS are
"x,y,r,g,b" window pixels of the title picture, joined by "/"; LINK is the "x,y,w,h"
rectangle of the play link's line. Then it prints "TITLE_TIME KIND LINK_TIME" (seconds
since the epoch, each the start of the capture that first showed it) as soon as the link
shows, or nothing more after TIMEOUT seconds. It reads only those pixels, over one connection to the
display, and counts them with numpy: a capture of the whole window by another program each
time cost more processor time than the loading it was timing.
"""
import ctypes
import ctypes.util
import sys
import time

import numpy

ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_uint8)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
# A window that goes away under a capture is an error to report, not to exit on.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, event: 0)
x11.XSetErrorHandler(ignore_errors)


def grab(display, window, x, y, w, h):
    """The rectangle's pixels as an h x w x 3 array of r, g, b, or None when the window
    cannot be read."""
    image = x11.XGetImage(display, window, x, y, w, h, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    im = image.contents
    data = ctypes.string_at(ctypes.addressof(im.data.contents), im.bytes_per_line * h)
    x11.XDestroyImage(image)
    # 24-bit TrueColor in 32-bit words, least significant byte first: B, G, R, pad.
    words = numpy.frombuffer(data, dtype=numpy.uint8).reshape(h, im.bytes_per_line // 4, 4)
    return words[:, :w, 2::-1].astype(int)


def close_to(a, b):
    return sum((p - q) * (p - q) for p, q in zip(a, b)) < 300


def parse_kind(text):
    kind, rest = text.split("=", 1)
    points, link = rest.split("@")
    return (kind, [tuple(int(v) for v in p.split(",")) for p in points.split("/")],
            tuple(int(v) for v in link.split(",")))


def title_shown(display, window, points):
    for x, y, r, g, b in points:
        pixel = grab(display, window, x, y, 1, 1)
        if pixel is None or not close_to(pixel[0][0], (r, g, b)):
            return False
    return True


def link_shown(display, window, link):
    pixels = grab(display, window, *link)
    if pixels is None:
        return False
    r, g, b = pixels[..., 0], pixels[..., 1], pixels[..., 2]
    return int(numpy.count_nonzero((r > 200) & (g > 200) & (b < 90))) > 50


def main():
    window, timeout = int(sys.argv[1]), float(sys.argv[2])
    kinds = [parse_kind(arg) for arg in sys.argv[3:]]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("No display.")
    print("ready", flush=True)
    deadline = time.time() + timeout
    title_time, kind = None, None
    while time.time() < deadline:
        started = time.time()
        if kind is None:
            for name, points, link in kinds:
                if title_shown(display, window, points):
                    title_time, kind = started, (name, link)
                    break
        if kind is not None and link_shown(display, window, kind[1]):
            print(f"{title_time:.3f} {kind[0]} {started:.3f}")
            return
        time.sleep(0.003)


main()
