#!/usr/bin/env python3
"""Checks the house-ad screenshots: the banner strip at the top centre of the result screen
(its amber edge and dark panel) and the video card over the whole menu (dark backdrop, amber
progress bar along the bottom, white skip button at the lower right). Exits 1 naming every
check that failed."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_probe import read_png  # noqa: E402


def probe(path):
    width, height, bpp, rows = read_png(path)

    def pixel(x, y):
        r = rows[y]
        return r[x * bpp], r[x * bpp + 1], r[x * bpp + 2]

    def share(region, test):
        x0, y0, x1, y1 = region
        pts = [(x, y) for y in range(y0, y1, 2) for x in range(x0, x1, 2)]
        return sum(1 for x, y in pts if test(*pixel(x, y))) / len(pts)

    return width, height, share


def amber(r, g, b):
    return r > 200 and 120 < g < 210 and b < 90


def dark(r, g, b):
    return r < 60 and g < 60 and b < 80


def white(r, g, b):
    return r > 225 and g > 225 and b > 225


def main():
    failed = []

    def expect(name, ok):
        print(("ok   " if ok else "FAIL ") + name)
        if not ok:
            failed.append(name)

    w, h, share = probe(sys.argv[1])
    expect("banner picture size", (w, h) == (1280, 720))
    expect("banner's amber edge at the top centre", share((401, 4, 407, 70), amber) > 0.8)
    expect("banner's dark panel", share((560, 60, 860, 72), lambda r, g, b: r < 70 and b < 90) > 0.8)
    expect("no banner below it", share((401, 90, 407, 120), amber) < 0.1)

    w, h, share = probe(sys.argv[2])
    expect("card covers the menu", share((20, 200, 240, 600), dark) > 0.9)
    expect("progress bar under way", share((4, 712, 120, 718), amber) > 0.8)
    expect("progress bar not yet full", share((1160, 712, 1276, 718), amber) < 0.2)
    expect("skip button", share((1090, 630, 1250, 670), white) > 0.6)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
