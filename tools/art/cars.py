"""Customer cars (a sedan, a hatchback, a pickup), their shared wheel, and the fuel tanker.

Each car file holds the nodes its prefab draws: "Body" (bodywork in the "Paint" material,
which the prefab's colour tints, with glass, trim, lamps and the filler recess), "DoorLeft"
(hinged at its front edge, where the prefab's door object stands), "FuelCap" and
"FillerNeck" (at the prefab's cap objects). Sizes follow the prefabs' collider boxes.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402


def mats():
    return dict(
        paint=kit.material("Paint", "#FFFFFF", metallic=0.35, roughness=0.35),
        glass=kit.material("Glass", "#3E5670", metallic=0.3, roughness=0.1),
        trim=kit.material("Trim", "#1C1E21", roughness=0.8),
        chrome=kit.material("Chrome", "#C8CCD2", metallic=1.0, roughness=0.25),
        head=kit.material("Headlight", "#FFF6C8", emissive="#FFF6C8", strength=1.5),
        tail=kit.material("Taillight", "#D0201A", emissive="#D0201A", strength=1.2),
        plate=kit.material("Plate", "#F2F2F2", roughness=0.5),
        cap=kit.material("Cap", "#4A4F55", metallic=0.6, roughness=0.4),
        hole=kit.material("Hole", "#0E0F10", roughness=0.9),
    )


def body_common(n, m, L, front_z, rear_z, y_belt=0.93):
    """Bumpers, lamps, grille, plates and mirrors shared by every car."""
    hw = 0.95
    n.box((0, 0.42, front_z - 0.02), (1.92, 0.26, 0.14), m["trim"], bevel=0.03)
    n.box((0, 0.42, rear_z + 0.02), (1.92, 0.26, 0.14), m["trim"], bevel=0.03)
    for s in (-1, 1):
        n.box((s * 0.6, 0.74, front_z + 0.02), (0.42, 0.14, 0.06), m["head"], bevel=0.02)
        n.box((s * 0.65, 0.76, rear_z - 0.02), (0.36, 0.12, 0.06), m["tail"], bevel=0.02)
        # Wing mirrors at the front of the side windows.
        n.box((s * (hw + 0.08), y_belt + 0.08, front_z + 1.55), (0.14, 0.1, 0.16), m["paint"], bevel=0.02)
    n.box((0, 0.62, front_z + 0.01), (0.7, 0.14, 0.04), m["trim"])
    n.box((0, 0.5, rear_z - 0.01), (0.5, 0.12, 0.03), m["plate"])
    n.box((0, 0.42, front_z - 0.1), (0.5, 0.12, 0.03), m["plate"])


def side_profile(L, front_hood, rear_deck, y0=0.31, y1=0.93, nose=0.78):
    f, r = -L / 2, L / 2
    # (z, y) counter-clockwise seen from +X: down the front, along the sill, up the back.
    return [(f, nose), (f + 0.06, y0 + 0.08), (f + 0.25, y0), (r - 0.25, y0), (r - 0.04, y0 + 0.08),
            (r, rear_deck), (r - 0.2, y1), (f + front_hood, y1), (f + 0.25, y1 - 0.05)]


def cabin(n, m, z0, z1, z2, z3, y_base, y_top, width=1.62):
    """The glasshouse: windscreen from z0 to z1, roof from z1 to z2, rear glass to z3."""
    hw = width / 2
    n.prism([(z0, y_base), (z3, y_base), (z2, y_top), (z1, y_top)], -hw, hw, m["glass"])
    # Roof panel and pillars in the body colour.
    n.prism([(z1 - 0.04, y_top - 0.03), (z2 + 0.04, y_top - 0.03), (z2 + 0.02, y_top + 0.03),
             (z1 - 0.02, y_top + 0.03)], -hw - 0.01, hw + 0.01, m["paint"])
    for s in (-1, 1):
        mid = (z1 + z2) / 2
        n.box((s * (hw - 0.01), (y_base + y_top) / 2, mid), (0.05, y_top - y_base, 0.1), m["paint"])


def filler(n, m, x, y, z):
    n.cylinder((x - 0.005, y, z), 0.13, 0.02, m["hole"], axis="x", segments=10)


def door(m, name, hinge, length, y_base=0.41, y_belt=0.93, y_top=1.31, glass_length=None):
    d = kit.Node(name, origin=hinge)
    hx, _, hz = hinge
    d.box((hx, (y_base + y_belt) / 2, hz + length / 2), (0.05, y_belt - y_base, length), m["paint"], bevel=0.015)
    gl = glass_length or length * 0.9
    d.box((hx + 0.02, (y_belt + y_top) / 2, hz + gl / 2 + 0.04), (0.03, y_top - y_belt - 0.04, gl - 0.08), m["glass"])
    d.box((hx - 0.04, y_belt - 0.1, hz + length - 0.25), (0.04, 0.04, 0.16), m["chrome"])
    return d


def fuel_parts(m, cap_pos, gap_pos):
    cap = kit.Node("FuelCap", origin=cap_pos)
    cx, cy, cz = cap_pos
    cap.cylinder((cx, cy, cz), 0.12, 0.04, m["cap"], axis="x", segments=12)
    gap = kit.Node("FillerNeck", origin=gap_pos)
    gx, gy, gz = gap_pos
    gap.cylinder((gx, gy, gz), 0.07, 0.06, m["hole"], axis="x", segments=10)
    gap.cylinder((gx + 0.01, gy, gz), 0.085, 0.02, m["chrome"], axis="x", segments=10)
    return cap, gap


def sedan(out):
    kit.reset()
    m = mats()
    L = 4.2
    b = kit.Node("Body")
    b.prism(side_profile(L, 1.2, 0.86), -0.95, 0.95, m["paint"])
    cabin(b, m, -0.9, -0.3, 0.75, 1.25, 0.92, 1.56)
    body_common(b, m, L, -L / 2, L / 2)
    filler(b, m, 0.955, 0.95, 1.3)
    b.build()
    door(m, "DoorLeft", (-0.98, 0, -0.75), 1.0).build()
    for node in fuel_parts(m, (0.955, 0.95, 1.3), (0.96, 0.95, 1.3)):
        node.build()
    rack = kit.Node("RoofRack", origin=(0, 1.52, 0.25))
    for s in (-1, 1):
        rack.box((s * 0.68, 1.6, 0.25), (0.06, 0.06, 1.8), m["trim"])
    for z in (-0.45, 0.25, 0.95):
        rack.box((0, 1.64, z), (1.5, 0.04, 0.06), m["chrome"])
    rack.build()
    kit.export(os.path.join(out, "CarSedan.glb"))


def hatch(out):
    kit.reset()
    m = mats()
    L = 3.7
    b = kit.Node("Body")
    b.prism(side_profile(L, 1.0, 1.0), -0.95, 0.95, m["paint"])
    cabin(b, m, -0.85, -0.25, 1.55, 1.78, 0.92, 1.62)
    body_common(b, m, L, -L / 2, L / 2)
    filler(b, m, 0.955, 0.95, 1.05)
    b.build()
    door(m, "DoorLeft", (-0.98, 0, -0.75), 1.0).build()
    for node in fuel_parts(m, (0.955, 0.95, 1.05), (0.96, 0.95, 1.05)):
        node.build()
    kit.export(os.path.join(out, "CarHatch.glb"))


def pickup(out):
    kit.reset()
    m = mats()
    L = 4.8
    b = kit.Node("Body")
    b.prism(side_profile(L, 1.1, 0.93, nose=0.8), -0.95, 0.95, m["paint"])
    cabin(b, m, -1.5, -1.0, -0.12, 0.0, 0.92, 1.58)
    # The load bed behind the cab: sides, tailgate and a dark floor.
    for s in (-1, 1):
        b.box((s * 0.9, 1.08, 1.2), (0.1, 0.32, 2.2), m["paint"], bevel=0.02)
    b.box((0, 1.08, 2.35), (1.9, 0.32, 0.1), m["paint"], bevel=0.02)
    b.box((0, 0.95, 1.2), (1.72, 0.04, 2.2), m["trim"])
    body_common(b, m, L, -L / 2, L / 2)
    filler(b, m, 0.955, 0.95, 1.6)
    b.build()
    door(m, "DoorLeft", (-0.98, 0, -1.45), 1.0).build()
    for node in fuel_parts(m, (0.955, 0.95, 1.6), (0.96, 0.95, 1.6)):
        node.build()
    kit.export(os.path.join(out, "CarPickup.glb"))


def wheel(out):
    kit.reset()
    m = mats()
    tyre = kit.material("Tyre", "#1C1E21", roughness=0.95)
    w = kit.Node("Wheel")
    w.cylinder((0, 0, 0), 0.34, 0.24, tyre, axis="x", segments=16)
    for s in (-1, 1):
        w.cylinder((s * 0.115, 0, 0), 0.22, 0.02, m["chrome"], axis="x", segments=12)
        w.cylinder((s * 0.125, 0, 0), 0.06, 0.02, m["trim"], axis="x", segments=8)
    w.build()
    kit.export(os.path.join(out, "CarWheel.glb"))


def tanker(out):
    """The fuel tanker; its object stands at the chassis' centre line on the ground."""
    kit.reset()
    m = mats()
    orange = kit.material("Paint", "#D35400", metallic=0.3, roughness=0.4)
    steel = kit.material("Tank", "#E6E6E6", metallic=0.8, roughness=0.3)
    tyre = kit.material("Tyre", "#15171A", roughness=0.95)
    t = kit.Node("Tanker")
    # Cab.
    t.box((0, 1.55, -3.3), (2.4, 2.3, 2.2), orange, bevel=0.08)
    t.box((0, 2.1, -4.41), (2.1, 0.9, 0.04), m["glass"])
    for s in (-1, 1):
        t.box((s * 1.21, 2.05, -3.6), (0.03, 0.7, 1.0), m["glass"])
        t.box((s * 0.8, 0.9, -4.43), (0.35, 0.16, 0.04), m["head"])
        t.box((s * 1.3, 2.2, -4.2), (0.12, 0.3, 0.1), m["trim"])
    t.box((0, 0.95, -4.43), (1.2, 0.5, 0.05), m["chrome"])
    t.box((0, 0.45, -4.45), (2.4, 0.3, 0.2), m["trim"])
    # Chassis, tank with end caps, walkway and stripe.
    t.box((0, 0.6, 0.4), (2.3, 0.4, 8.6), m["trim"])
    t.cylinder((0, 1.9, 1.2), 1.15, 6.4, steel, axis="z", segments=20, smooth=True)
    for z in (-2.0, 4.4):
        t.sphere((0, 1.9, z), 1.15, steel, subdivisions=2, squash=(1, 1, 0.25), smooth=True)
    t.cylinder((0, 1.9, 1.2), 1.17, 0.3, orange, axis="z", segments=20)
    t.box((0, 3.08, 1.2), (0.6, 0.06, 5.8), m["trim"])
    for z in (0.0, 2.4):
        t.cylinder((0, 3.1, z), 0.3, 0.12, m["chrome"], axis="y", segments=12)
    for s in (-1, 1):
        t.box((s * 0.9, 0.75, 4.65), (0.3, 0.14, 0.05), m["tail"])
    # Wheels: the steered front pair and two rear pairs.
    for z in (-3.2, 1.6, 3.0):
        for s in (-1, 1):
            t.cylinder((s * 1.0, 0.5, z), 0.5, 0.42, tyre, axis="x", segments=16)
            t.cylinder((s * 1.21, 0.5, z), 0.3, 0.02, m["chrome"], axis="x", segments=12)
    t.build()
    # The underground tank's fill point in the yard, for its scaled pipe object: standpipe,
    # flange and the red valve wheel.
    red = kit.material("Valve", "#C8342C", roughness=0.5)
    grey = kit.material("Pipe", "#7A7F86", metallic=0.7, roughness=0.4)
    f = kit.Node("FillPipe", scale=(0.35, 0.5, 0.35))
    f.box((0, -0.46, 0), (0.7, 0.08, 0.7), kit.material("Concrete", "#B3AEA3", roughness=0.9), bevel=0.02)
    f.cylinder((0, -0.05, 0), 0.1, 0.8, grey, segments=10)
    f.cylinder((0, 0.36, 0), 0.16, 0.05, grey, segments=10)
    f.cylinder((0, 0.5, 0), 0.25, 0.04, red, segments=14)
    f.cylinder((0, 0.45, 0), 0.04, 0.12, grey, segments=8)
    f.build()
    kit.export(os.path.join(out, "Tanker.glb"))


if __name__ == "__main__":
    out = kit.out_dir()
    sedan(out)
    hatch(out)
    pickup(out)
    wheel(out)
    tanker(out)
