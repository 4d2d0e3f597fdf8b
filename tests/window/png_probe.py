#!/usr/bin/env python3
"""Reads an 8-bit RGB/RGBA PNG with the standard library alone and checks that the render
demo's screenshot shows what the scene puts where: sky, ground, the coloured primitives, the
fuel bar filled to 60 percent and the caption. Exits 1 naming every check that failed."""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("only 8-bit RGB or RGBA without interlacing is read here")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def main():
    width, height, bpp, rows = read_png(sys.argv[1])

    def pixel(x, y):
        r = rows[y]
        return r[x * bpp], r[x * bpp + 1], r[x * bpp + 2]

    def count(region, test):
        x0, y0, x1, y1 = region
        return sum(1 for y in range(y0, y1, 2) for x in range(x0, x1, 2) if test(*pixel(x, y)))

    failures = []

    def expect(name, ok):
        print(("ok   " if ok else "FAIL ") + name)
        if not ok:
            failures.append(name)

    expect("picture is 1280x720", (width, height) == (1280, 720))
    if (width, height) != (1280, 720):
        return 1
    whole = (0, 0, width, height)
    distinct = {tuple(v >> 4 for v in pixel(x, y)) for y in range(0, height, 4) for x in range(0, width, 4)}
    expect("many distinct colours (%d)" % len(distinct), len(distinct) >= 40)
    sky = pixel(640, 150)
    expect("sky is light blue at the top %s" % (sky,), sky[2] > 170 and sky[2] > sky[0] + 30)
    ground = pixel(640, 600)
    expect("ground is olive below %s" % (ground,), 80 < ground[1] < 180 and ground[1] >= ground[2])
    middle = (200, 200, 1080, 620)
    expect("red box", count(middle, lambda r, g, b: r > 150 and g < 90 and b < 90) > 400)
    expect("blue sphere", count(middle, lambda r, g, b: b > 150 and r < 100 and g < 150) > 400)
    expect("yellow cylinder", count(middle, lambda r, g, b: r > 150 and g > 120 and b < 80) > 400)
    expect("purple capsule", count(middle, lambda r, g, b: r > 90 and b > 120 and g < 90) > 100)
    # The fuel bar spans x 40..440 at y 40..76; filled to 60 percent it is orange up to x 280.
    fill = pixel(120, 58)
    empty = pixel(400, 58)
    expect("bar filled part is orange %s" % (fill,), fill[0] > 200 and 100 < fill[1] < 180 and fill[2] < 80)
    expect("bar empty part is dark %s" % (empty,), max(empty) < 80)
    edge = [x for x in range(60, 420) if pixel(x, 58)[0] > 150]
    expect("bar fill ends near 60 percent (x=%s)" % (max(edge) if edge else None),
           bool(edge) and 270 <= max(edge) <= 290)
    caption = (340, 630, 940, 690)
    expect("caption has white letters", count(caption, lambda r, g, b: min(r, g, b) > 220) > 150)
    expect("caption has a coloured word", count(caption, lambda r, g, b: r > 200 and 150 < g < 230 and b < 120) > 40)
    timer = pixel(1200, 80)
    expect("radial timer shows green at its upper right %s" % (timer,), timer[1] > 150 and timer[0] < 120)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
