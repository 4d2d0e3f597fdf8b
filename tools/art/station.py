"""The forecourt's furniture: the pump with its nozzle and hose, the canopy over the island,
the lane barriers, the road with its kerbs and the forecourt slab, trees, lamps, the price
sign, the litter bin and the litter, the basket, and the terminal.

Nodes drawn by scaled objects (colliders, pieces the game shows and hides) are authored for
that object's scale, which the Node's `scale` divides out again.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402


def common():
    return dict(
        red=kit.material("PumpRed", "#C8342C", roughness=0.45),
        white=kit.material("White", "#F2F2F2", roughness=0.5),
        grey=kit.material("Steel", "#A8ADB4", metallic=0.8, roughness=0.35),
        dark=kit.material("Dark", "#202326", roughness=0.6),
        screen=kit.material("Screen", "#101820", roughness=0.2),
        digits=kit.material("Digits", "#7CFC8A", emissive="#7CFC8A", strength=1.5),
        blue=kit.material("Board", "#1F3A5F", roughness=0.5),
        yellow=kit.material("Yellow", "#E0B020", roughness=0.5),
        concrete=kit.material("Concrete", "#D9D3C2", roughness=0.9),
        rubber=kit.material("Hose", "#15171A", roughness=0.7),
        light=kit.material("Light", "#FFFBEA", emissive="#FFFBEA", strength=1.2),
    )


def pump(out):
    kit.reset()
    m = common()
    # The pump, in the frame of the PetrolPump object (standing on the island top).
    p = kit.Node("Pump")
    p.box((0, 0.06, 0), (1.0, 0.12, 0.8), m["dark"], bevel=0.02)
    p.box((0, 0.95, 0), (0.9, 1.66, 0.7), m["red"], bevel=0.05)
    p.box((0, 1.95, 0), (1.0, 0.12, 0.8), m["white"], bevel=0.03)
    p.box((0, 1.45, -0.355), (0.62, 0.37, 0.02), m["screen"])
    p.box((0, 1.5, -0.368), (0.46, 0.1, 0.01), m["digits"])
    p.box((0, 1.38, -0.368), (0.3, 0.06, 0.01), m["digits"])
    p.box((0, 0.7, -0.355), (0.7, 0.5, 0.02), m["white"])
    p.box((0, 2.5, 0), (0.7, 0.9, 0.08), m["blue"], bevel=0.02)
    p.box((0, 2.62, -0.045), (0.5, 0.14, 0.01), m["digits"])
    p.box((0, 2.38, -0.045), (0.5, 0.14, 0.01), m["digits"])
    p.tube((0, 2.0, 0), (0, 2.05, 0), 0.05, m["grey"])
    # The hose hangs in a loop from the pump's side to the holstered nozzle.
    pts = [(0.46, 1.55, -0.1), (0.56, 1.2, -0.25), (0.6, 0.6, -0.45), (0.52, 0.35, -0.55), (0.38, 0.5, -0.55),
           (0.3, 0.85, -0.5), (0.27, 1.05, -0.47)]
    for a, b in zip(pts, pts[1:]):
        p.tube(a, b, 0.025, m["rubber"])
    p.build()
    # The nozzle hung on the pump and held in the player's hand: grip, guard and spout.
    noz = kit.Node("Nozzle", scale=(0.05, 0.12, 0.09))
    noz.box((0, -0.01, 0.0), (0.045, 0.12, 0.055), m["dark"], bevel=0.01)
    noz.box((0, 0.055, -0.02), (0.05, 0.04, 0.09), m["grey"], bevel=0.008)
    noz.tube((0, 0.06, -0.06), (0, 0.02, -0.16), 0.012, m["grey"])
    noz.box((0, -0.03, -0.04), (0.01, 0.05, 0.04), m["grey"])
    noz.build()
    # The boot the nozzle rests in.
    boot = kit.Node("Holster", scale=(0.16, 0.32, 0.1))
    boot.box((0, 0, 0.03), (0.14, 0.3, 0.04), m["dark"], bevel=0.01)
    boot.box((0, 0.05, -0.02), (0.1, 0.1, 0.06), m["grey"], bevel=0.01)
    boot.build()
    # The nozzle seated in a car's filler while it pumps.
    inCar = kit.Node("NozzleInCar")
    inCar.box((0.25, 0.05, 0), (0.3, 0.09, 0.1), m["dark"], bevel=0.015)
    inCar.box((0.12, 0.05, 0), (0.08, 0.1, 0.11), m["grey"], bevel=0.01)
    inCar.tube((0.1, 0.03, 0), (-0.02, 0.0, 0), 0.018, m["grey"])
    inCar.tube((0.4, 0.05, 0), (0.55, 0.0, 0.0), 0.025, m["rubber"])
    inCar.build()
    kit.export(os.path.join(out, "Pump.glb"))


def canopy(out):
    kit.reset()
    m = common()
    band = kit.material("Fascia", "#C8342C", emissive="#C8342C", strength=0.35)
    c = kit.Node("Canopy")  # in the frame of the pump island
    c.box((0, 4.8, -1), (16, 0.35, 11), m["white"], bevel=0.05)
    for z in (-6.5, 4.5):
        c.box((0, 4.45, z), (16.1, 0.5, 0.12), band)
    for x in (-8, 8):
        c.box((x, 4.45, -1), (0.12, 0.5, 11.1), band)
    for x in (-5.5, -1.8, 1.8, 5.5):
        for z in (-4, 2):
            c.box((x, 4.61, z), (1.6, 0.03, 0.6), m["light"])
    for x in (-4.5, 4.5):
        c.box((x, 2.3, 0), (0.35, 4.6, 0.35), m["grey"], bevel=0.04)
        c.box((x, 0.25, 0), (0.5, 0.18, 0.5), m["dark"], bevel=0.03)
    c.box((0, 0.08, 0), (10, 0.16, 2.4), m["concrete"], bevel=0.04)
    c.box((0, 0.09, -1.22), (10, 0.14, 0.08), m["yellow"])
    for x in (-4.9, 4.9):
        c.cylinder((x, 0.6, -0.9), 0.08, 0.9, m["yellow"], segments=10)
    c.build()
    kit.export(os.path.join(out, "Canopy.glb"))


def barrier(out):
    kit.reset()
    m = common()
    paint = kit.material("Paint", "#FFFFFF", roughness=0.5)
    boom = kit.Node("Boom", scale=(0.16, 0.16, 4.0))
    for i in range(8):
        z = -2.0 + 0.25 + i * 0.5
        boom.box((0, 0, z), (0.14, 0.14, 0.5), paint if i % 2 == 0 else m["white"])
    boom.build()
    post = kit.Node("BarrierPost", scale=(0.2, 1.0, 0.2))
    post.box((0, -0.1, 0), (0.26, 0.8, 0.26), m["white"], bevel=0.03)
    post.box((0, 0.4, 0), (0.3, 0.2, 0.3), m["dark"], bevel=0.03)
    post.build()
    kit.export(os.path.join(out, "Barrier.glb"))


def road(out):
    """A road 10 m wide and 1 m long along X, stretched along its length by the scene, with
    lane lines and kerbs; and the forecourt slab."""
    kit.reset()
    asphalt = kit.material("Asphalt", "#3B3E44", roughness=0.95)
    line = kit.material("Line", "#E9E4CF", roughness=0.8)
    kerb = kit.material("Kerb", "#C9C6BE", roughness=0.85)
    r = kit.Node("Road")
    r.box((0, -0.005, 0), (1, 0.03, 10), asphalt)
    r.box((0, 0.012, 0), (1, 0.01, 0.18), line)
    for z in (-4.6, 4.6):
        r.box((0, 0.012, z), (1, 0.01, 0.14), line)
    # A kerb along the far side; the near side stays flush where the ramps meet it.
    r.box((0, 0.06, -5.12), (1, 0.14, 0.24), kerb)
    r.box((0, 0.005, 5.3), (1, 0.03, 0.6), kit.material("Verge", "#8E897F", roughness=0.95))
    r.build()
    slab = kit.material("Concrete", "#B3AEA3", roughness=0.9)
    joint = kit.material("Joint", "#8E897F", roughness=0.9)
    f = kit.Node("Forecourt")  # 46 x 30 m, in the frame of the forecourt object
    f.box((0, 0, 0), (46, 0.02, 30), slab)
    for x in range(-20, 21, 5):
        f.box((x, 0.012, 0), (0.04, 0.004, 30), joint)
    for z in range(-12, 13, 6):
        f.box((0, 0.012, z), (46, 0.004, 0.04), joint)
    for x in (-23.1, 23.1):
        f.box((x, 0.06, 0), (0.2, 0.14, 30.4), kerb)
    f.box((0, 0.06, 15.1), (46.4, 0.14, 0.2), kerb)
    f.build()
    kit.export(os.path.join(out, "Road.glb"))


def trees_and_lamps(out):
    kit.reset()
    bark = kit.material("Bark", "#6B4A2B", roughness=0.9)
    leaves = kit.material("Leaves", "#3F7A34", roughness=0.8)
    leaves2 = kit.material("LeavesLight", "#5A9440", roughness=0.8)
    t = kit.Node("Tree")
    t.cylinder((0, 1.2, 0), 0.2, 2.4, bark, segments=7, radius_top=0.13, smooth=False)
    t.sphere((0, 3.5, 0), 1.6, leaves, subdivisions=1, squash=(1, 0.95, 1))
    t.sphere((0.7, 3.0, 0.4), 1.0, leaves2, subdivisions=1)
    t.sphere((-0.6, 4.3, -0.3), 0.9, leaves2, subdivisions=1)
    t.build()
    pine = kit.Node("Pine")
    pine.cylinder((0, 0.8, 0), 0.18, 1.6, bark, segments=6, smooth=False)
    for i, (y, r) in enumerate(((2.0, 1.6), (3.2, 1.2), (4.2, 0.8))):
        pine.cylinder((0, y, 0), r, 1.6, leaves if i % 2 == 0 else leaves2, segments=8, radius_top=0.05, smooth=False)
    pine.build()
    kit.export(os.path.join(out, "Tree.glb"))

    kit.reset()
    m = common()
    lamp = kit.Node("Lamp")
    lamp.box((0, 0.15, 0), (0.4, 0.3, 0.4), m["dark"], bevel=0.04)
    lamp.cylinder((0, 3.1, 0), 0.09, 5.9, m["grey"], segments=10, radius_top=0.07)
    lamp.tube((0, 5.9, 0), (0.9, 6.05, 0), 0.05, m["grey"])
    lamp.box((0.9, 6.0, 0), (0.9, 0.14, 0.4), m["grey"], bevel=0.03)
    lamp.box((0.9, 5.92, 0), (0.7, 0.02, 0.3), m["light"])
    lamp.build()
    kit.export(os.path.join(out, "Lamp.glb"))


def sign(out):
    kit.reset()
    m = common()
    orange = kit.material("SignOrange", "#F28C28", roughness=0.5)
    panel = kit.material("SignPanel", "#1B2A44", roughness=0.4)
    s = kit.Node("Pylon")
    s.box((0, 0.3, 0), (1.2, 0.6, 0.6), m["concrete"], bevel=0.05)
    for x in (-0.35, 0.35):
        s.box((x, 3.4, 0), (0.18, 5.8, 0.18), m["grey"])
    s.box((0, 7.0, 0), (2.6, 1.8, 0.3), orange, bevel=0.05)
    s.box((0, 6.9, -0.16), (2.2, 1.3, 0.02), panel)
    for i, y in enumerate((7.3, 6.9, 6.5)):
        s.box((0.45, y, -0.175), (1.0, 0.26, 0.01), m["digits"])
        s.box((-0.6, y, -0.175), (0.6, 0.2, 0.01), m["white"])
    s.build()
    kit.export(os.path.join(out, "Sign.glb"))


def litter(out):
    kit.reset()
    m = common()
    green = kit.material("BinGreen", "#2E7D32", roughness=0.6)
    lid = kit.material("BinLid", "#1B5E20", roughness=0.6)
    bag = kit.material("Bag", "#1C1E21", roughness=0.4)
    b = kit.Node("Bin")  # in the frame of the bin object, standing on the ground
    b.cylinder((0, 0.5, 0), 0.45, 0.96, green, segments=14, radius_top=0.48)
    b.cylinder((0, 1.0, 0), 0.5, 0.05, lid, segments=14)
    b.cylinder((0, 1.04, 0), 0.28, 0.03, m["dark"], segments=12)
    for s in (-1, 1):
        b.box((s * 0.5, 0.75, 0), (0.04, 0.06, 0.2), m["grey"])
    b.build()
    t = kit.Node("TrashBag", scale=(0.4, 0.32, 0.4))
    t.sphere((0, -0.02, 0), 0.19, bag, subdivisions=1, squash=(1, 0.75, 1))
    t.cylinder((0, 0.13, 0), 0.03, 0.06, bag, segments=6)
    t.build()
    # The four kinds of litter, each for the object (and collider) that carries it.
    can_red = kit.material("CanRed", "#D0201A", metallic=0.7, roughness=0.3)
    alu = kit.material("Aluminium", "#C8CCD2", metallic=1.0, roughness=0.3)
    can = kit.Node("SodaCan", scale=(0.12, 0.09, 0.12))
    can.cylinder((0, 0, 0), 0.055, 0.15, can_red, segments=12)
    can.cylinder((0, 0.078, 0), 0.05, 0.01, alu, segments=12)
    can.cylinder((0, -0.078, 0), 0.05, 0.01, alu, segments=12)
    can.build()
    paper = kit.material("Paper", "#F2EDE4", roughness=0.8)
    stripe = kit.material("CupStripe", "#E8553A", roughness=0.6)
    cup = kit.Node("Cup", scale=(0.16, 0.11, 0.16))
    cup.cylinder((0, -0.01, 0), 0.06, 0.18, paper, segments=12, radius_top=0.075)
    cup.cylinder((0, 0.01, 0), 0.072, 0.05, stripe, segments=12, radius_top=0.074)
    cup.cylinder((0, 0.085, 0), 0.078, 0.015, kit.material("CupLid", "#FFFFFF", roughness=0.5), segments=12)
    cup.tube((0.02, 0.09, 0), (0.03, 0.16, 0.01), 0.006, stripe)
    cup.build()
    glass = kit.material("BottleGreen", "#3D8B5A", metallic=0.2, roughness=0.15, alpha=0.85)
    bottle = kit.Node("Bottle", scale=(0.14, 0.14, 0.14))
    bottle.cylinder((0, -0.03, 0), 0.045, 0.16, glass, segments=10)
    bottle.cylinder((0, 0.07, 0), 0.018, 0.06, glass, segments=8, radius_top=0.015)
    bottle.cylinder((0, 0.105, 0), 0.02, 0.015, kit.material("BottleCap", "#D0201A", roughness=0.5), segments=8)
    bottle.build()
    wrap = kit.Node("Wrapper", scale=(0.4, 0.05, 0.3))
    wrap.box((0, 0, 0), (0.3, 0.02, 0.2), kit.material("Wrap", "#F2C14E", roughness=0.5), rotation=(6, 10, 4))
    wrap.box((0.06, 0.01, 0.03), (0.16, 0.02, 0.12), kit.material("WrapPrint", "#D0201A", roughness=0.5),
             rotation=(-8, 25, 0))
    wrap.build()
    kit.export(os.path.join(out, "Litter.glb"))

    kit.reset()
    wicker = kit.material("Wicker", "#A1887F", roughness=0.9)
    wicker_dark = kit.material("WickerDark", "#8D6E63", roughness=0.9)
    basket = kit.Node("Basket")  # in the frame of the basket object the player carries
    basket.box((0, -0.12, 0), (0.5, 0.04, 0.36), wicker_dark)
    for x in (-0.25, 0.25):
        basket.box((x, 0, 0), (0.03, 0.24, 0.36), wicker)
    for z in (-0.18, 0.18):
        basket.box((0, 0, z), (0.5, 0.24, 0.03), wicker)
    for y in (-0.05, 0.05):
        basket.box((0, y, -0.195), (0.5, 0.02, 0.01), wicker_dark)
    basket.tube((-0.22, 0.12, 0), (0, 0.3, 0), 0.015, wicker_dark)
    basket.tube((0, 0.3, 0), (0.22, 0.12, 0), 0.015, wicker_dark)
    basket.build()
    heap = kit.Node("BasketTrash", scale=(0.4, 0.16, 0.3))
    heap.sphere((0, 0, 0), 0.13, kit.material("Heap", "#E8553A", roughness=0.7), subdivisions=1, squash=(1.4, 0.6, 1.1))
    heap.box((0.08, 0.04, 0.02), (0.1, 0.05, 0.08), kit.material("HeapPaper", "#F2EDE4", roughness=0.8), rotation=(10, 30, 5))
    heap.build()
    kit.export(os.path.join(out, "Basket.glb"))


def terminal(out):
    kit.reset()
    m = common()
    desk = kit.Node("Terminal")  # in the frame of the TerminalDesk object
    desk.box((0, 0.5, 0), (1.3, 1.0, 0.7), m["grey"], bevel=0.04)
    desk.box((0, 1.02, 0), (1.4, 0.05, 0.8), m["dark"], bevel=0.02)
    desk.box((0, 2.6, 0.1), (2.2, 0.12, 1.6), m["white"], bevel=0.03)
    desk.box((0, 2.52, 0.1), (2.24, 0.08, 1.64), m["red"])
    for x in (-1.0, 1.0):
        desk.box((x, 1.3, 0.7), (0.1, 2.6, 0.1), m["grey"])
    desk.build()
    screen = kit.Node("Screen", scale=(1.0, 0.6, 0.12))
    glow = kit.material("ScreenGlow", "#4FC3F7", emissive="#4FC3F7", strength=0.6)
    screen.box((0, 0, 0), (1.0, 0.6, 0.12), m["dark"], bevel=0.02)
    screen.box((0, 0, 0.061), (0.86, 0.48, 0.005), glow)
    screen.build()
    kit.export(os.path.join(out, "Terminal.glb"))


if __name__ == "__main__":
    out = kit.out_dir()
    pump(out)
    canopy(out)
    barrier(out)
    road(out)
    trees_and_lamps(out)
    sign(out)
    litter(out)
    terminal(out)
