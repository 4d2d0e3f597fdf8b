#!/usr/bin/env python3
"""Draws the story's pictures into assets/textures/story/.

The speech boxes of the three speakers (a panel with the speaker's portrait at its left end),
a footprint for the trail on the forecourt and the guidance line's animated sheet. Plain
shapes with soft edges, written as RGBA PNGs with the standard library only.
Run from anywhere: python3 tools/make-story-textures.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures", "story")


def write_png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            rows += bytes((max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b))),
                           max(0, min(255, int(a)))))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def cover(d):
    """Coverage of a signed distance (negative inside), one pixel of ramp."""
    return max(0.0, min(1.0, 0.5 - d))


def over(dst, src, a):
    return tuple(dst[i] * (1 - a) + src[i] * a for i in range(3))


def rounded_box(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return math.hypot(x - cx, y - cy) - r


def ellipse(x, y, cx, cy, rx, ry):
    return (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)


# Each speaker: panel edge colour, portrait backdrop, skin, hair, shirt, and extras.
SPEAKERS = {
    "player": dict(edge=(230, 126, 34), back=(255, 224, 178), skin=(224, 172, 105), hair=(70, 45, 25),
                   shirt=(230, 126, 34), cap=(230, 126, 34), long_hair=False, moustache=False),
    "boy": dict(edge=(67, 160, 71), back=(200, 230, 201), skin=(198, 134, 66), hair=(150, 150, 150),
                shirt=(46, 125, 50), cap=None, long_hair=False, moustache=True),
    "girl": dict(edge=(142, 68, 173), back=(225, 190, 231), skin=(241, 194, 125), hair=(110, 60, 30),
                 shirt=(142, 68, 173), cap=None, long_hair=True, moustache=False),
}


def portrait(x, y, s, cx, cy, R):
    """The speaker's head and shoulders inside a disc of radius R, or None outside it."""
    d = math.hypot(x - cx, y - cy) - R
    if d > 1:
        return None
    col = s["back"]
    u, v = (x - cx) / R, (y - cy) / R  # -1..1 across the disc, v down
    if s["long_hair"]:
        col = over(col, s["hair"], cover(ellipse(u, v, 0, 0.05, 0.62, 0.78) * R))
    col = over(col, s["shirt"], cover(ellipse(u, v, 0, 1.15, 0.85, 0.55) * R))
    col = over(col, s["skin"], cover(rounded_box(u, v, -0.12, 0.35, 0.12, 0.7, 0.05) * R))  # neck
    col = over(col, s["skin"], cover(ellipse(u, v, 0, -0.05, 0.42, 0.5) * R))
    col = over(col, s["hair"], cover(max(ellipse(u, v, 0, -0.3, 0.45, 0.32), v + 0.25) * R))
    if s["cap"]:
        col = over(col, s["cap"], cover(max(ellipse(u, v, 0, -0.38, 0.47, 0.3), v + 0.3) * R))
        col = over(col, s["cap"], cover(ellipse(u, v, 0.25, -0.32, 0.38, 0.07) * R))
    for ex in (-0.16, 0.16):
        col = over(col, (30, 30, 40), cover(ellipse(u, v, ex, -0.05, 0.055, 0.07) * R))
    smile = abs(math.hypot(u, v + 0.02) - 0.25) - 0.025
    if v > 0.12:
        col = over(col, (150, 60, 50), cover(smile * R))
    if s["moustache"]:
        col = over(col, s["hair"], cover(ellipse(u, v, 0, 0.15, 0.2, 0.05) * R))
    ring = abs(math.hypot(x - cx, y - cy) - R + 3) - 3
    col = over(col, s["edge"], cover(ring))
    return col, cover(d)


def speech_box(s):
    w, h = 512, 128

    def px(x, y):
        d = rounded_box(x, y, 2, 2, w - 2, h - 2, 18)
        a = cover(d)
        if a <= 0:
            return 0, 0, 0, 0
        col = (16, 24, 32)
        col = over(col, s["edge"], cover(abs(d + 3) - 2.5))  # the coloured rim
        p = portrait(x, y, s, 66, 64, 54)
        if p:
            col = over(col, p[0], p[1])
        return col[0], col[1], col[2], 235 * a
    return w, h, px


def footprint():
    w, h = 64, 128

    def px(x, y):
        u, v = x / w, y / h
        sole = ellipse(u, v, 0.5, 0.36, 0.34, 0.3) * w
        heel = ellipse(u, v, 0.5, 0.8, 0.26, 0.17) * w
        a = max(cover(sole), cover(heel))
        return 255, 255, 255, 255 * a
    return w, h, px


def guide_sheet():
    """8 columns x 4 rows. Across the whole width runs one seamless arrow pointing to -u; the
    line scrolls it by a column a frame. Each row is a step of a slow glow."""
    w, h = 256, 256
    glow = [0.75, 0.9, 1.0, 0.9]

    def px(x, y):
        row = int(y // 64)
        v = (y % 64) / 64.0
        u = x / w
        # A chevron "<" centred across the strip: its arms run back toward +u.
        t = (u - 0.3 + abs(v - 0.5) * 0.6) % 1.0
        arm = cover((abs(t - 0.2) - 0.12) * w)
        band = cover((abs(v - 0.5) - 0.42) * 64)
        k = glow[row]
        base = (30 * k, 200 * k, 255 * k)
        a = band * (0.35 + 0.65 * arm)
        col = over(base, (255, 255, 255), arm * 0.6)
        return col[0], col[1], col[2], 255 * a
    return w, h, px


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, s in SPEAKERS.items():
        w, h, px = speech_box(s)
        write_png(os.path.join(OUT, "box_%s.png" % name), w, h, px)
    for name, maker in (("footprint", footprint), ("guide_arrows", guide_sheet)):
        w, h, px = maker()
        write_png(os.path.join(OUT, name + ".png"), w, h, px)


if __name__ == "__main__":
    main()
