#!/usr/bin/env python3
"""Draws the studio's own promotion pictures: the house-ad cards under assets/ads/ and the
cross-promotion icons under assets/promo/icons/. Simple painted scenes, RGBA PNGs written with
the standard library only.
Run from anywhere: python3 tools/make-promo-art.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write_png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            r, g, b, a = pixel(x + 0.5, y + 0.5, w, h)
            rows += bytes((max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b))), a))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def harbour(x, y, w, h):
    # Dusk sky over a harbour: sea, a ferry and a crane.
    u, v = x / w, y / h
    col = mix((250, 160, 90), (60, 70, 140), v / 0.6) if v < 0.6 else mix((30, 70, 120), (10, 30, 60), (v - 0.6) / 0.4)
    sun = math.hypot(u - 0.7, v - 0.45)
    if sun < 0.09 and v < 0.6:
        col = (255, 220, 140)
    if 0.5 < v < 0.6 and 0.15 < u < 0.55:  # hull
        col = (200, 40, 40) if v > 0.55 else (235, 235, 235)
    if 0.42 < v < 0.5 and 0.25 < u < 0.45:  # cabin
        col = (240, 240, 240)
    if 0.15 < v < 0.6 and 0.82 < u < 0.84:  # crane mast
        col = (240, 190, 40)
    if 0.15 < v < 0.17 and 0.6 < u < 0.95:  # crane arm
        col = (240, 190, 40)
    if v > 0.6 and (int(x / 6 + math.sin(y / 5) * 2) % 9 == 0):
        col = mix(col, (120, 170, 220), 0.4)
    return (*col, 255)


def night_bus(x, y, w, h):
    u, v = x / w, y / h
    col = mix((20, 24, 60), (60, 40, 90), v)
    if v > 0.72:
        col = (40, 40, 48)
        if 0.84 < v < 0.86 and int(u * 20) % 2 == 0:
            col = (230, 230, 200)
    for i, bx in enumerate((0.1, 0.3, 0.55, 0.78)):
        if bx < u < bx + 0.12 and v > 0.25 + 0.05 * i:
            col = (70, 70, 110)
            if int(x / 8) % 2 == 0 and int(y / 10) % 3 == 0:
                col = (250, 220, 120)
    if 0.2 < u < 0.75 and 0.5 < v < 0.74:  # the bus
        col = (40, 150, 90)
        if 0.55 < v < 0.63 and int((u - 0.2) * 40) % 5 != 0:
            col = (250, 240, 170)
    for cx in (0.3, 0.65):
        if math.hypot(u - cx, (v - 0.74) * h / w) < 0.04:
            col = (20, 20, 20)
    return (*col, 255)


def orchard(x, y, w, h):
    u, v = x / w, y / h
    col = mix((140, 200, 250), (220, 240, 250), v / 0.55) if v < 0.55 else mix((110, 170, 70), (70, 120, 40), (v - 0.55) / 0.45)
    for tx in (0.15, 0.4, 0.65, 0.9):
        if abs(u - tx) < 0.015 and 0.45 < v < 0.65:
            col = (110, 70, 40)
        if math.hypot(u - tx, (v - 0.4) * h / w) < 0.11:
            col = (60, 140, 50)
            for ax, ay in ((-0.04, -0.02), (0.03, 0.03), (0.01, -0.06)):
                if math.hypot(u - tx - ax, (v - 0.4 - ay) * h / w) < 0.018:
                    col = (220, 40, 40)
    if 0.55 < v < 0.62 and 0.05 < u < 0.3:  # the cart
        col = (180, 120, 60)
    return (*col, 255)


def icon(scene):
    def px(x, y, w, h):
        # Rounded square icon.
        r = w * 0.18
        dx = max(r - x, 0, x - (w - r))
        dy = max(r - y, 0, y - (h - r))
        inside = max(0.0, min(1.0, r - math.hypot(dx, dy) + 0.5))
        c = scene(x * 2.0, y, w * 2.0, h)
        return (c[0], c[1], c[2], int(255 * inside))
    return px


def main():
    for name, scene in (("harbour-haul", harbour), ("night-bus", night_bus), ("orchard-run", orchard)):
        write_png(os.path.join(ROOT, "ads", name + ".png"), 512, 256, scene)
        write_png(os.path.join(ROOT, "promo", "icons", name + ".png"), 128, 128, icon(scene))


if __name__ == "__main__":
    main()
