#!/usr/bin/env python3
"""Draws the fuel station's interface sprites into assets/textures/station/.

Plain shapes with soft edges (the touch stick, the navigation pin, a round dot), written as
RGBA PNGs with the standard library only, so the repository needs no image tools.
Run from anywhere: python3 tools/make-station-textures.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures", "station")


def write_png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)  # no filter
        for x in range(w):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            rows += bytes((r, g, b, a))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(d, edge):
    """1 inside, 0 outside, a one-pixel ramp across the edge."""
    return max(0.0, min(1.0, edge - d + 0.5))


def ring(size, outer, inner):
    c = size / 2

    def px(x, y):
        d = math.hypot(x - c, y - c)
        a = coverage(d, outer) * (1 - coverage(d, inner))
        fill = coverage(d, inner) * 0.25  # a faint disc inside the ring
        return 255, 255, 255, int(255 * max(a, fill))
    return px


def disc(size, radius):
    c = size / 2

    def px(x, y):
        d = math.hypot(x - c, y - c)
        shade = 1.0 - 0.25 * (d / radius) ** 2  # a little roundness
        v = int(255 * max(0.0, shade))
        return v, v, v, int(255 * coverage(d, radius))
    return px


def pin(size):
    # A map pin: a round head over a point, white so the marker's colour tints it.
    c = size / 2
    head_r = size * 0.3
    head_y = size * 0.36

    def px(x, y):
        d = math.hypot(x - c, y - head_y)
        a = coverage(d, head_r)
        # The point: a triangle from the head down to the bottom centre.
        if y > head_y:
            half = head_r * (1 - (y - head_y) / (size * 0.92 - head_y))
            a = max(a, coverage(abs(x - c), half) if half > 0 else 0.0)
        hole = coverage(d, head_r * 0.38)
        return 255, 255, 255, int(255 * a * (1 - 0.8 * hole))
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "joystick_ring.png"), 128, 128, ring(128, 62, 54))
    write_png(os.path.join(OUT, "joystick_knob.png"), 64, 64, disc(64, 30))
    write_png(os.path.join(OUT, "marker_pin.png"), 64, 64, pin(64))
    write_png(os.path.join(OUT, "round.png"), 64, 64, disc(64, 31))


if __name__ == "__main__":
    main()
