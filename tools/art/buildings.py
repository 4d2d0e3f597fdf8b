"""The buildings: the shop, the restaurant, the wash bay and the menus' kiosk.

Each building is one node in the frame of its scene object, its front facing -Z. The shop
and the restaurant are shells with a glazed front and a furnished room behind it (floor,
lights, shelves or tables); the wash bay is open at both ends so a car and the player can
go through; the kiosk is the small station shop the menus show.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402


def mats():
    return dict(
        glass=kit.material("Glass", "#9CC7E8", metallic=0.2, roughness=0.05, alpha=0.35),
        frame=kit.material("Frame", "#2B2E33", metallic=0.6, roughness=0.4),
        floor=kit.material("Floor", "#D8D2C4", roughness=0.7),
        ceiling=kit.material("Ceiling", "#F2F2F2", roughness=0.8),
        light=kit.material("Light", "#FFFBEA", emissive="#FFFBEA", strength=1.2),
        steel=kit.material("Steel", "#A8ADB4", metallic=0.8, roughness=0.35),
        dark=kit.material("Dark", "#202326", roughness=0.6),
        wood=kit.material("Wood", "#8A5A3B", roughness=0.7),
    )


def shell(n, m, w, h, d, wall, trim, window, door, sign_mat, sign_glow):
    """A box room w x h x d standing on the ground, open through a window and a door in its
    front (-Z) wall: window and door are (centre x, width, bottom, top)."""
    t = 0.2
    hw, hd = w / 2, d / 2
    n.box((0, 0.02, 0), (w, 0.04, d), m["floor"])
    n.box((0, h - 0.05, 0), (w, 0.1, d), m["ceiling"])
    n.box((0, h + 0.05, 0), (w + 0.4, 0.1, d + 0.4), trim, bevel=0.03)
    n.box((0, h + 0.25, -hd - 0.15), (w + 0.4, 0.4, 0.1), trim)
    n.box((0, h / 2, hd - t / 2), (w, h, t), wall)
    for s in (-1, 1):
        n.box((s * (hw - t / 2), h / 2, 0), (t, h, d), wall)
    # Front wall in pieces round the openings.
    openings = sorted([window, door])
    x = -hw
    z = -hd + t / 2
    for cx, ow, bottom, top in openings:
        left, right = cx - ow / 2, cx + ow / 2
        if left > x:
            n.box(((x + left) / 2, h / 2, z), (left - x, h, t), wall)
        n.box((cx, (top + h) / 2, z), (ow, h - top, t), wall)
        if bottom > 0:
            n.box((cx, bottom / 2, z), (ow, bottom, t), wall)
        x = right
    if x < hw:
        n.box(((x + hw) / 2, h / 2, z), (hw - x, h, t), wall)
    for cx, ow, bottom, top in openings:
        n.box((cx, (bottom + top) / 2, z - 0.02), (ow, top - bottom, 0.02), m["glass"])
        for ex in (cx - ow / 2, cx + ow / 2):
            n.box((ex, (bottom + top) / 2, z - 0.05), (0.06, top - bottom, 0.08), m["frame"])
        n.box((cx, top, z - 0.05), (ow, 0.06, 0.08), m["frame"])
    dx, dw, db, dt = door
    n.box((dx + dw * 0.3, (db + dt) / 2, z - 0.1), (0.04, 0.3, 0.04), m["steel"])
    # The sign board above the front, lit.
    n.box((0, h - 0.6, -hd - 0.06), (w * 0.5, 0.9, 0.1), sign_mat, bevel=0.02)
    n.box((0, h - 0.6, -hd - 0.115), (w * 0.42, 0.5, 0.01), sign_glow)
    # Ceiling lights inside.
    for lx in (-w / 4, w / 4):
        for lz in (-d / 4, d / 4):
            n.box((lx, h - 0.11, lz), (1.2, 0.02, 0.4), m["light"])


def shop(out):
    kit.reset()
    m = mats()
    wall = kit.material("ShopWall", "#3E7CB1", roughness=0.7)
    trim = kit.material("ShopTrim", "#2B5A82", roughness=0.6)
    sign = kit.material("ShopSign", "#F2C14E", roughness=0.5)
    glow = kit.material("ShopSignGlow", "#FFF1D0", emissive="#FFE9A8", strength=1.0)
    n = kit.Node("Shop")
    shell(n, m, 10, 4, 7, wall, trim, (1.8, 4.0, 0.8, 2.2), (-2.5, 1.4, 0.0, 2.2), sign, glow)
    colours = [kit.material(name, c, roughness=0.6) for name, c in
               (("GoodsRed", "#D0201A"), ("GoodsYellow", "#F2C14E"), ("GoodsGreen", "#2E7D32"), ("GoodsBlue", "#2F6FE0"))]
    # Shelves in two rows, stocked.
    for sx in (-1.0, 2.2):
        n.box((sx, 0.8, 0.8), (2.4, 1.6, 0.5), m["steel"])
        for level, y in enumerate((0.45, 0.95, 1.45)):
            for i in range(5):
                n.box((sx - 0.95 + i * 0.47, y + 0.12, 0.65), (0.36, 0.24, 0.16), colours[(i + level) % 4])
    # Drinks fridge along the back wall, the counter and its till by the door.
    n.box((3.5, 1.0, 3.05), (2.2, 2.0, 0.6), m["dark"])
    n.box((3.5, 1.05, 2.74), (2.0, 1.7, 0.02), m["glass"])
    for i in range(6):
        n.box((2.7 + i * 0.32, 1.5, 2.9), (0.2, 0.3, 0.2), colours[i % 4])
    n.box((-3.3, 0.5, 0.2), (2.2, 1.0, 0.7), m["wood"], bevel=0.03)
    n.box((-3.3, 1.02, 0.2), (2.3, 0.04, 0.8), m["dark"])
    n.box((-3.6, 1.2, 0.2), (0.4, 0.3, 0.3), m["dark"], bevel=0.02)
    n.build()
    kit.export(os.path.join(out, "Shop.glb"))


def restaurant(out):
    kit.reset()
    m = mats()
    wall = kit.material("DinerWall", "#B5653B", roughness=0.7)
    trim = kit.material("DinerTrim", "#8A4A28", roughness=0.6)
    sign = kit.material("DinerSign", "#FFF1D0", roughness=0.5)
    glow = kit.material("DinerSignGlow", "#E4572E", emissive="#E4572E", strength=0.8)
    seat = kit.material("Seat", "#C0392B", roughness=0.5)
    n = kit.Node("Restaurant")
    shell(n, m, 11, 4, 7, wall, trim, (-1.8, 4.0, 0.8, 2.2), (2.5, 1.4, 0.0, 2.2), sign, glow)
    # A striped awning over the window.
    stripes = [kit.material("AwningRed", "#E4572E", roughness=0.6), kit.material("AwningWhite", "#F2F2F2", roughness=0.6)]
    for i in range(8):
        n.box((-3.55 + i * 0.5, 2.55, -3.95), (0.5, 0.06, 0.9), stripes[i % 2], rotation=(-18, 0, 0))
    # Booths along the window, a counter with stools at the back.
    for x in (-3.6, -1.8, 0.0):
        n.box((x, 0.75, -2.4), (0.8, 0.05, 0.8), m["ceiling"])
        n.box((x, 0.37, -2.4), (0.1, 0.74, 0.1), m["steel"])
        for dz in (-0.75, 0.75):
            n.box((x, 0.25, -2.4 + dz), (0.9, 0.5, 0.45), seat, bevel=0.04)
            n.box((x, 0.7, -2.4 + dz * 1.25), (0.9, 0.7, 0.12), seat, bevel=0.03)
    n.box((0.5, 0.55, 2.6), (6, 1.1, 0.6), m["wood"], bevel=0.03)
    n.box((0.5, 1.12, 2.6), (6.1, 0.05, 0.7), m["ceiling"])
    for i in range(6):
        x = -2.0 + i * 1.0
        n.cylinder((x, 0.38, 1.95), 0.04, 0.76, m["steel"], segments=8)
        n.cylinder((x, 0.78, 1.95), 0.2, 0.06, seat, segments=12)
    n.box((0.5, 1.7, 3.3), (5, 0.8, 0.1), m["dark"])
    n.build()
    # A patio table with its umbrella, for the tables outside.
    t = kit.Node("PatioTable")
    t.cylinder((0, 0.74, 0), 0.6, 0.05, m["ceiling"], segments=14)
    t.cylinder((0, 0.37, 0), 0.05, 0.72, m["steel"], segments=8)
    t.cylinder((0, 0.03, 0), 0.3, 0.04, m["steel"], segments=10)
    t.cylinder((0, 1.5, 0), 0.03, 1.5, m["steel"], segments=6)
    t.cylinder((0, 2.25, 0), 1.2, 0.45, stripes[0], segments=8, radius_top=0.05, smooth=False)
    for a in range(4):
        import math
        ang = a * math.pi / 2 + 0.4
        x, z = math.sin(ang) * 0.85, math.cos(ang) * 0.85
        t.box((x, 0.45, z), (0.4, 0.05, 0.4), seat)
        t.box((x * 1.25, 0.7, z * 1.25), (0.4, 0.5, 0.05), seat, rotation=(0, math.degrees(ang), 0))
    t.build()
    kit.export(os.path.join(out, "Restaurant.glb"))


def wash_bay(out):
    kit.reset()
    m = mats()
    wall = kit.material("WashWall", "#E9E2D0", roughness=0.7)
    blue = kit.material("WashBlue", "#1F5FAE", roughness=0.5)
    brush = kit.material("Brush", "#2E86C1", roughness=0.9)
    n = kit.Node("WashBay")  # 6 m wide, 10 m long along Z, open at both ends
    n.box((0, 0.02, 0), (6, 0.04, 10), kit.material("WetFloor", "#8C9097", metallic=0.2, roughness=0.3))
    n.box((0, 0.05, 0), (0.6, 0.02, 9), m["dark"])
    for s in (-1, 1):
        n.box((s * 2.9, 2.0, 0), (0.2, 4.0, 10), wall)
        n.box((s * 2.7, 0.5, 0), (0.2, 1.0, 9.6), blue)
        for z in (-4.9, 4.9):
            n.box((s * 2.9, 2.0, z), (0.3, 4.0, 0.3), blue)
    n.box((0, 4.1, 0), (6.4, 0.2, 10.4), wall, bevel=0.03)
    n.box((0, 3.7, -5.1), (6.4, 0.6, 0.1), blue)
    n.box((0, 3.7, 5.1), (6.4, 0.6, 0.1), blue)
    # The wash gantry: a frame with two upright brushes and one across the top.
    n.box((0, 3.4, 0), (5.4, 0.25, 0.4), m["steel"])
    for s in (-1, 1):
        n.box((s * 2.5, 1.8, 0), (0.2, 3.4, 0.4), m["steel"])
        n.cylinder((s * 1.9, 1.6, 0.0), 0.35, 2.8, brush, segments=10)
    n.cylinder((0, 2.9, 0.0), 0.3, 3.4, brush, axis="x", segments=10)
    for z in (-3, 3):
        n.box((0, 3.95, z), (1.6, 0.02, 0.4), m["light"])
    n.build()
    kit.export(os.path.join(out, "WashBay.glb"))


def kiosk(out):
    kit.reset()
    m = mats()
    wall = kit.material("KioskWall", "#E9E2D0", roughness=0.8)
    roof = kit.material("KioskRoof", "#F28C28", roughness=0.5)
    sign = kit.material("KioskSign", "#1B2A44", roughness=0.5)
    glow = kit.material("KioskSignGlow", "#F28C28", emissive="#F28C28", strength=0.8)
    n = kit.Node("Kiosk")  # 9 x 5 m, in the frame of its object on the ground
    shell(n, m, 9, 3.4, 5, wall, roof, (0, 6.0, 0.8, 2.4), (3.6, 1.1, 0.0, 2.2), sign, glow)
    for x in (-2.5, 0.0, 2.5):
        n.box((x, 0.7, 1.2), (1.8, 1.4, 0.45), m["steel"])
    n.box((-3.4, 0.5, -0.9), (1.6, 1.0, 0.6), m["wood"])
    n.build()
    kit.export(os.path.join(out, "Kiosk.glb"))


if __name__ == "__main__":
    out = kit.out_dir()
    shop(out)
    restaurant(out)
    wash_bay(out)
    kiosk(out)
