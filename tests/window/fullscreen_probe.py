#!/usr/bin/env python3
"""Checks the fullscreen screenshots: the windowed picture is 1280x720, the fullscreen one
1920x1080 and the one after going back 1280x720 again, and each shows the same layout. The
pictures are compared cell by cell (a 16 x 9 grid of average colours, in proportion to each
picture's size): a game drawn into a corner of a larger drawable leaves most cells black or
moved, while the main menu's slow background changes only a few. Exits 1 naming every check
that failed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_probe import read_png  # noqa: E402

COLUMNS, ROWS = 16, 9


def cells(path):
    width, height, bpp, rows = read_png(path)
    out = []
    for cy in range(ROWS):
        for cx in range(COLUMNS):
            x0, x1 = cx * width // COLUMNS, (cx + 1) * width // COLUMNS
            y0, y1 = cy * height // ROWS, (cy + 1) * height // ROWS
            total, n = [0, 0, 0], 0
            for y in range(y0, y1, 6):
                row = rows[y]
                for x in range(x0, x1, 6):
                    for c in range(3):
                        total[c] += row[x * bpp + c]
                    n += 1
            out.append(tuple(t / n for t in total))
    return (width, height), out


def main():
    failures = []

    def expect(name, ok):
        print(("ok   " if ok else "FAIL ") + name)
        if not ok:
            failures.append(name)

    (wsize, windowed), (fsize, full), (bsize, back) = (cells(p) for p in sys.argv[1:4])
    expect("windowed picture is 1280x720 (%dx%d)" % wsize, wsize == (1280, 720))
    expect("fullscreen picture is 1920x1080 (%dx%d)" % fsize, fsize == (1920, 1080))
    expect("picture after going back is 1280x720 (%dx%d)" % bsize, bsize == (1280, 720))

    def alike(a, b):
        return sum(1 for p, q in zip(a, b) if max(abs(x - y) for x, y in zip(p, q)) < 24)

    total = COLUMNS * ROWS
    same = alike(windowed, full)
    expect("fullscreen shows the windowed layout over the whole screen (%d of %d cells alike)" % (same, total),
           same >= total * 0.9)
    same = alike(windowed, back)
    expect("back in the window, the same layout again (%d of %d cells alike)" % (same, total),
           same >= total * 0.9)
    # The top right corner is where a picture drawn at the old size in the bottom left leaves
    # nothing at all.
    corner = full[COLUMNS - 1]
    expect("fullscreen's top right corner is drawn %s" % (tuple(int(c) for c in corner),), max(corner) > 8)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
