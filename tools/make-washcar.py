#!/usr/bin/env python3
"""Builds the car wash's car body: a mesh with one UV island per panel, and its clean and
dirty skins drawn in the same layout, so paint laid on one panel never shows on another.

Writes assets/meshes/washcar_body.obj and assets/textures/carwash/car_clean.png,
car_dirty.png, and the water gun's water.png (streaks that scroll along the stream) and
splash.png (spray where the water lands). Standard library only; the same bytes on every run.
Units: metres; the car stands on y = 0 and faces -Z (its forward), 4.2 m long, 1.8 m wide.
Run from anywhere: python3 tools/make-washcar.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SIZE = 512          # texture side, texels

BODY = (196, 38, 34)
GLASS = (40, 62, 84)
MUD = (104, 80, 52)
DUST = (150, 132, 104)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n)


# Panels: a kind and four corners, counter-clockwise seen from inside the car.
X, XT, Y0, Y1, Y2 = 0.9, 0.75, 0.3, 1.0, 1.55
ZF, ZB = -2.1, 2.1          # bumpers
ZWS, ZWT = -0.9, -0.3       # windscreen base and top
ZRT, ZRB = 1.0, 1.5         # rear window top and base
XC = 0.85                   # cabin half width at its base
PANELS = [
    ("front", [(-X, Y0, ZF), (X, Y0, ZF), (X, Y1, ZF), (-X, Y1, ZF)]),
    ("back", [(X, Y0, ZB), (-X, Y0, ZB), (-X, Y1, ZB), (X, Y1, ZB)]),
    ("side", [(-X, Y0, ZB), (-X, Y0, ZF), (-X, Y1, ZF), (-X, Y1, ZB)]),
    ("side", [(X, Y0, ZF), (X, Y0, ZB), (X, Y1, ZB), (X, Y1, ZF)]),
    ("hood", [(-X, Y1, ZF), (X, Y1, ZF), (X, Y1, ZWS), (-X, Y1, ZWS)]),
    ("trunk", [(X, Y1, ZB), (-X, Y1, ZB), (-X, Y1, ZRB), (X, Y1, ZRB)]),
    ("deck", [(-X, Y1, ZWS), (-XC, Y1, ZWS), (-XC, Y1, ZRB), (-X, Y1, ZRB)]),
    ("deck", [(XC, Y1, ZWS), (X, Y1, ZWS), (X, Y1, ZRB), (XC, Y1, ZRB)]),
    ("glass", [(-XC, Y1, ZWS), (XC, Y1, ZWS), (XT, Y2, ZWT), (-XT, Y2, ZWT)]),
    ("glass", [(XC, Y1, ZRB), (-XC, Y1, ZRB), (-XT, Y2, ZRT), (XT, Y2, ZRT)]),
    ("glass", [(-XC, Y1, ZRB), (-XC, Y1, ZWS), (-XT, Y2, ZWT), (-XT, Y2, ZRT)]),
    ("glass", [(XC, Y1, ZWS), (XC, Y1, ZRB), (XT, Y2, ZRT), (XT, Y2, ZWT)]),
    ("roof", [(-XT, Y2, ZWT), (XT, Y2, ZWT), (XT, Y2, ZRT), (-XT, Y2, ZRT)]),
]


def layout():
    """Flattens each panel to 2D metres and packs the rectangles in rows into the unit square."""
    flat = []
    for kind, pts in PANELS:
        u = norm(sub(pts[1], pts[0]))
        n = norm(cross(sub(pts[1], pts[0]), sub(pts[3], pts[0])))
        v = cross(n, u)
        coords = [(dot(sub(p, pts[0]), u), dot(sub(p, pts[0]), v)) for p in pts]
        smin = min(c[0] for c in coords)
        tmin = min(c[1] for c in coords)
        coords = [(c[0] - smin, c[1] - tmin) for c in coords]
        w = max(c[0] for c in coords)
        h = max(c[1] for c in coords)
        origin = add(add(pts[0], mul(u, smin)), mul(v, tmin))
        flat.append({"kind": kind, "pts": pts, "n": n, "u": u, "v": v, "coords": coords, "w": w, "h": h,
                     "origin": origin})
    # Islands lie landscape (long side across), tallest first, in rows left to right within a
    # strip `width` metres wide; of the widths tried, the one leaving least unused space wins,
    # and the strip is then stretched onto the unit square (texels may be a little oblong).
    for f in flat:
        f["rot"] = f["h"] > f["w"]
        f["uw"], f["uh"] = (f["h"], f["w"]) if f["rot"] else (f["w"], f["h"])
    order = sorted(range(len(flat)), key=lambda i: (-flat[i]["uh"], -flat[i]["uw"]))
    gap = 0.03  # metres between islands

    def pack(width):
        x = y = row = 0.0
        spots = {}
        for i in order:
            w, h = flat[i]["uw"], flat[i]["uh"]
            if x + w > width - gap and x > 0:
                x, y, row = 0.0, y + row + gap, 0.0
            spots[i] = (x + gap, y + gap)
            x += w + gap
            row = max(row, h)
        return spots, y + row + 2 * gap

    area = sum(f["uw"] * f["uh"] for f in flat)
    best = None
    width = max(f["uw"] for f in flat) + 2 * gap
    while width < 12:
        spots, height = pack(width)
        waste = width * height - area + abs(width - height) * 0.05  # a slight pull towards square
        if best is None or waste < best[0]:
            best = (waste, width, height, spots)
        width += 0.02
    _, width, height, spots = best
    for i, f in enumerate(flat):
        f["rect"] = (spots[i][0] / width, spots[i][1] / height)
        f["sx"], f["sy"] = width, height  # metres per UV unit across and down
    return flat


def to_uv(f, s, t):
    """Panel metres to UV; v grows down the image, so a panel's up (t) points up its island."""
    rx, ry = f["rect"]
    if f["rot"]:
        return rx + t / f["sx"], ry + s / f["sy"]
    return rx + s / f["sx"], ry + (f["h"] - t) / f["sy"]


def from_uv(f, u, v):
    rx, ry = f["rect"]
    if f["rot"]:
        return (v - ry) * f["sy"], (u - rx) * f["sx"]
    return (u - rx) * f["sx"], f["h"] - (v - ry) * f["sy"]


def write_obj(flat, path):
    lines = ["# car wash car body: one UV island per panel (tools/make-washcar.py)"]
    vi = 1
    faces = []
    for f in flat:
        for p, (s, t) in zip(f["pts"], f["coords"]):
            lines.append("v %.4f %.4f %.4f" % p)
            # v grows down the image; the panel's "up" (t) runs towards the top of its island.
            u, v = to_uv(f, s, t)
            lines.append("vt %.6f %.6f" % (u, 1 - v))  # OBJ counts v from the image's bottom
        # The panels are listed counter-clockwise seen from inside; the faces turn outwards.
        lines.append("vn %.4f %.4f %.4f" % mul(f["n"], -1))
        faces.append(vi)
        vi += 4
    for k, base in enumerate(faces):
        a, b, c, d = base, base + 1, base + 2, base + 3
        n = k + 1
        lines.append("f %d/%d/%d %d/%d/%d %d/%d/%d" % (a, a, n, c, c, n, b, b, n))
        lines.append("f %d/%d/%d %d/%d/%d %d/%d/%d" % (a, a, n, d, d, n, c, c, n))
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def hash3(ix, iy, iz):
    h = (ix * 374761393 + iy * 668265263 + iz * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h ^ (h >> 16)) / 4294967295.0


def value_noise(p, freq):
    x, y, z = p[0] * freq, p[1] * freq, p[2] * freq
    ix, iy, iz = math.floor(x), math.floor(y), math.floor(z)
    fx, fy, fz = x - ix, y - iy, z - iz
    fx, fy, fz = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy), fz * fz * (3 - 2 * fz)
    total = 0.0
    for dz in (0, 1):
        for dy in (0, 1):
            for dx in (0, 1):
                w = (fx if dx else 1 - fx) * (fy if dy else 1 - fy) * (fz if dz else 1 - fz)
                total += w * hash3(ix + dx, iy + dy, iz + dz)
    return total


def inside_distance(coords, s, t):
    """Distance from (s, t) to the polygon's nearest edge, negative outside (convex panels)."""
    best = 1e9
    n = len(coords)
    for i in range(n):
        ax, ay = coords[i]
        bx, by = coords[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        length = math.hypot(ex, ey)
        # Inward normal of a counter-clockwise polygon.
        d = ((s - ax) * -ey + (t - ay) * ex) / length
        best = min(best, d)
    return best


def mix(a, b, k):
    return tuple(a[i] + (b[i] - a[i]) * k for i in range(3))


def texel_colour(f, s, t, dirty):
    kind = f["kind"]
    w, h = f["w"], f["h"]
    edge = inside_distance(f["coords"], s, t)
    p = add(add(f["origin"], mul(f["u"], s)), mul(f["v"], t))
    # Sheen: paint a touch lighter towards the top of the car.
    colour = mix(BODY, (240, 110, 100), max(0.0, (p[1] - 0.3) / 1.3) * 0.35)
    if kind == "glass" and edge > 0.05:
        colour = mix(GLASS, (120, 150, 180), max(0.0, min(1.0, (t / max(h, 0.01)))) * 0.5)
    if kind == "front":
        if 0.12 < t < 0.32 and (abs(s - 0.35) < 0.2 or abs(s - (w - 0.35)) < 0.2):
            colour = (250, 246, 210)  # headlights
        elif 0.02 < t < 0.1 and 0.5 < s < w - 0.5:
            colour = (30, 30, 34)  # grille
    if kind == "back" and 0.45 < t < 0.6 and (abs(s - 0.3) < 0.18 or abs(s - (w - 0.3)) < 0.18):
        colour = (230, 20, 20)  # tail lights
    if kind == "side":
        if abs(t - 0.38) < 0.012 or abs(s - w / 2) < 0.008 and t > 0.1:
            colour = mix(colour, (60, 10, 10), 0.6)  # door seam and trim line
    if edge < 0.012:
        colour = mix(colour, (70, 14, 14), 0.5)  # panel edges
    if not dirty:
        return colour
    n = 0.65 * value_noise(p, 3.0) + 0.35 * value_noise(p, 11.0)
    low = max(0.0, 1.0 - (p[1] - 0.3) / 1.25)       # mud thrown up from the road
    dust = 0.62 + 0.3 * n
    colour = mix(colour, DUST, min(1.0, dust))
    mud = max(0.0, min(1.0, (n - 0.5) * 4.0 + low * 1.0 - 0.1))
    colour = mix(colour, MUD, mud * 0.95)
    if kind == "glass":
        colour = mix(colour, (120, 108, 90), 0.35)
    return colour


def write_png(path, w, h, rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            r, g, b = px[:3]
            a = px[3] if len(px) > 3 else 255
            raw += bytes(max(0, min(255, int(round(c)))) for c in (r, g, b, a))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def draw(flat, dirty):
    rows = []
    for py in range(SIZE):
        v = (py + 0.5) / SIZE
        row = []
        for px in range(SIZE):
            u = (px + 0.5) / SIZE
            colour = (dirty and (96, 80, 60)) or (150, 40, 36)  # between islands
            for f in flat:
                s, t = from_uv(f, u, v)
                # Half a gap of margin so filtering at an island's rim finds its own colour.
                m = 0.012
                if -m <= s <= f["w"] + m and -m <= t <= f["h"] + m:
                    colour = texel_colour(f, min(max(s, 0), f["w"]), min(max(t, 0), f["h"]), dirty)
                    break
            row.append(colour)
        rows.append(row)
    return rows


def water():
    """Streaks along v (the stream's length), darker and clearer between them; tiles in v."""
    w, h = 64, 256
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            streak = 0.0
            for k, (freq, phase) in enumerate(((3, 0.1), (5, 0.7), (9, 0.3))):
                streak += 0.5 ** k * (0.5 + 0.5 * math.sin(2 * math.pi * (freq * x / w + phase)))
            ripple = 0.5 + 0.5 * math.sin(2 * math.pi * (4 * y / h + 0.3 * math.sin(2 * math.pi * x / w)))
            n = hash3(x // 4, y // 8, 5)
            k = min(1.0, 0.35 * streak + 0.35 * ripple + 0.3 * n)
            row.append((150 + 105 * k, 200 + 55 * k, 255, 110 + 120 * k))
        rows.append(row)
    return w, h, rows


def splash():
    """A round burst of spray: a bright core and droplets thinning outwards."""
    size = 128
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
            r = math.hypot(dx, dy)
            angle = math.atan2(dy, dx)
            rays = 0.5 + 0.5 * math.sin(angle * 11 + 3 * r)
            core = max(0.0, 1 - r / 0.45)
            drops = 1.0 if hash3(x // 3, y // 3, 9) > 0.55 + 0.4 * r else 0.0
            a = min(1.0, core * 1.4 + drops * rays * max(0.0, 1 - r) * 0.9)
            row.append((225 + 30 * core, 240 + 15 * core, 255, 255 * a))
        rows.append(row)
    return size, size, rows


def main():
    flat = layout()
    os.makedirs(os.path.join(ROOT, "meshes"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "textures", "carwash"), exist_ok=True)
    write_obj(flat, os.path.join(ROOT, "meshes", "washcar_body.obj"))
    write_png(os.path.join(ROOT, "textures", "carwash", "car_clean.png"), SIZE, SIZE, draw(flat, False))
    write_png(os.path.join(ROOT, "textures", "carwash", "car_dirty.png"), SIZE, SIZE, draw(flat, True))
    for name, make in (("water", water), ("splash", splash)):
        w, h, rows = make()
        write_png(os.path.join(ROOT, "textures", "carwash", name + ".png"), w, h, rows)


if __name__ == "__main__":
    main()
