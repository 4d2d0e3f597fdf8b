#!/usr/bin/env python3
"""Draws the shop products' pictures for the scanner screen into assets/textures/shop/:
plain flat shapes with a soft edge on a light card, standard library only.
Run from anywhere: python3 tools/make-shop-textures.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures", "shop")
SIZE = 96


def write_png(path, pixel):
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)
        for x in range(SIZE):
            rows += bytes(max(0, min(255, int(round(c)))) for c in pixel(x + 0.5, y + 0.5))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def box(x, y, x0, y0, x1, y1):
    return 0.0 <= min(x - x0, x1 - x, y - y0, y1 - y) + 0.5 and min(x - x0, x1 - x, y - y0, y1 - y) > -0.5


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def card(shapes):
    """First matching (test, colour) wins; the card is a light rounded square behind them."""
    def pixel(x, y):
        for test, colour in shapes:
            if test(x, y):
                return colour + (255,)
        edge = min(x, SIZE - x, y, SIZE - y)
        return (244, 246, 248, 255) if edge > 3 else (200, 206, 212, 255)
    return pixel


PRODUCTS = {
    "cola": card([(lambda x, y: box(x, y, 34, 22, 62, 26), (190, 190, 196)),
                  (lambda x, y: box(x, y, 32, 26, 64, 80), (200, 30, 40)),
                  (lambda x, y: box(x, y, 32, 46, 64, 56), (250, 250, 250))]),
    "chips": card([(lambda x, y: box(x, y, 26, 18, 70, 24), (200, 150, 20)),
                   (lambda x, y: ellipse(x, y, 48, 50, 20, 14), (230, 120, 30)),
                   (lambda x, y: box(x, y, 24, 22, 72, 80), (250, 200, 40))]),
    "oil": card([(lambda x, y: box(x, y, 42, 14, 54, 26), (230, 190, 30)),
                 (lambda x, y: box(x, y, 36, 40, 60, 58), (230, 190, 30)),
                 (lambda x, y: box(x, y, 30, 26, 66, 84), (30, 34, 40))]),
    "candy": card([(lambda x, y: ellipse(x, y, 48, 48, 18, 14), (240, 80, 160)),
                   (lambda x, y: abs(y - 48) < 10 - abs(x - 48) * 0.0 and (abs(x - 22) < 8 or abs(x - 74) < 8),
                    (250, 150, 200))]),
    "coffee": card([(lambda x, y: box(x, y, 30, 22, 66, 30), (60, 40, 30)),
                    (lambda x, y: box(x, y, 33, 30, 63, 78) and abs(x - 48) < 15 - (78 - y) * 0.08, (245, 240, 230)),
                    (lambda x, y: box(x, y, 33, 44, 63, 58), (120, 80, 50))]),
    "sandwich": card([(lambda x, y: y > 2 * abs(x - 48) + 20 and y < 78 and y > 30 and y < 40, (120, 180, 60)),
                      (lambda x, y: y > 2 * abs(x - 48) + 20 and y < 78, (235, 200, 140)),
                      (lambda x, y: y > 2 * abs(x - 48) + 14 and y < 82, (200, 150, 90))]),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, pixel in PRODUCTS.items():
        write_png(os.path.join(OUT, name + ".png"), pixel)


if __name__ == "__main__":
    main()
