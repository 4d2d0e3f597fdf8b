"""The one rigged human body and its clips.

The skeleton keeps the names and rest places the game's characters are built with (see
assets/animators/README.md): Torso, Head, LeftArm with LeftHand, RightArm with RightHand,
LeftLeg, RightLeg, plus fingers and feet below them. Every bone points straight up, so each
joint's rest rotation is none and a clip's angles mean what they mean in the animator files
(a positive X angle swings a limb forward). The parts are rigid, each bent by one joint:
low-poly and cheap to skin.

Looks: "Body" (materials Shirt, Trousers, Skin, Shoes, which characters recolour), "HeadLook"
(face and hair; a first-person body leaves it out, as the camera sits inside it) and "Cap"
(the attendants' cap), all skinned to the same joints.

Clips come from human_clips.json (name -> length, loop and keyed tracks on joint paths),
the same poses and lengths the animator files time their events by.
"""
import json
import math
import os
import sys

import bpy
from mathutils import Vector

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402

JOINTS = [
    # name, parent, rest position below the parent (game axes)
    ("Torso", None, (0, 1.1, 0)),
    ("Head", None, (0, 1.65, 0)),
    ("LeftArm", None, (-0.25, 1.45, 0)),
    ("LeftHand", "LeftArm", (0, -0.6, 0)),
    ("LeftFingers", "LeftHand", (0, -0.07, 0)),
    ("RightArm", None, (0.25, 1.45, 0)),
    ("RightHand", "RightArm", (0, -0.6, 0)),
    ("RightFingers", "RightHand", (0, -0.07, 0)),
    ("LeftLeg", None, (-0.1, 0.9, 0)),
    ("LeftFoot", "LeftLeg", (0, -0.82, 0)),
    ("RightLeg", None, (0.1, 0.9, 0)),
    ("RightFoot", "RightLeg", (0, -0.82, 0)),
]


def world_rest(name):
    for n, parent, p in JOINTS:
        if n == name:
            base = world_rest(parent) if parent else Vector((0, 0, 0))
            return base + Vector(p)
    raise KeyError(name)


def skeleton():
    arm = bpy.data.armatures.new("Skeleton")
    rig = bpy.data.objects.new("Human", arm)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    bones = {}
    for name, parent, _ in JOINTS:
        b = arm.edit_bones.new(name)
        head = kit.to_blender(world_rest(name))
        b.head = head
        b.tail = head + Vector((0, 0, 0.08))
        b.roll = 0
        if parent:
            b.parent = bones[parent]
        bones[name] = b
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


def part(name, bone, build):
    """One rigid piece: a kit node bent by a single joint."""
    n = kit.Node(name)
    build(n)
    obj = n.build()
    g = obj.vertex_groups.new(name=bone)
    g.add([v.index for v in obj.data.vertices], 1.0, "REPLACE")
    return obj


def body(m):
    pieces = []
    # Trunk: hips, a chest that narrows to the shoulders, the collar.
    pieces.append(part("Hips", "Torso", lambda n: n.box((0, 0.95, 0), (0.36, 0.2, 0.22), m["trousers"], bevel=0.04)))

    def chest(n):
        n.prism([(-0.12, 1.05), (0.12, 1.05), (0.13, 1.47), (-0.13, 1.47)], -0.2, 0.2, m["shirt"])
        n.box((0, 1.42, 0), (0.5, 0.1, 0.24), m["shirt"], bevel=0.04)
        n.box((0, 1.1, -0.125), (0.22, 0.06, 0.02), m["trim"])
    pieces.append(part("Chest", "Torso", chest))

    def head(n):
        n.cylinder((0, 1.53, 0), 0.055, 0.1, m["skin"], segments=8)
        n.sphere((0, 1.68, 0), 0.125, m["skin"], subdivisions=2, squash=(0.9, 1.1, 1.0))
        n.sphere((0, 1.73, 0.015), 0.128, m["hair"], subdivisions=1, squash=(0.93, 0.8, 1.0))
        n.box((0, 1.66, -0.12), (0.03, 0.05, 0.03), m["skin"])
        for s in (-1, 1):
            n.box((s * 0.045, 1.7, -0.112), (0.025, 0.018, 0.01), m["eyes"])
    head_piece = part("HeadPiece", "Head", head)

    for side, sx in (("Left", -1), ("Right", 1)):
        x = sx * 0.25

        def arm(n, x=x):
            n.cylinder((x, 1.3, 0), 0.065, 0.32, m["shirt"], segments=8)
            n.cylinder((x, 1.0, 0), 0.05, 0.3, m["skin"], segments=8, radius_top=0.058)
        pieces.append(part(side + "ArmPiece", side + "Arm", arm))

        def hand(n, x=x):
            n.box((x, 0.82, 0), (0.05, 0.09, 0.09), m["skin"], bevel=0.015)
        pieces.append(part(side + "HandPiece", side + "Hand", hand))

        def fingers(n, x=x):
            n.box((x, 0.74, 0), (0.045, 0.08, 0.085), m["skin"], bevel=0.012)
        pieces.append(part(side + "FingersPiece", side + "Fingers", fingers))

        lx = sx * 0.1

        def leg(n, lx=lx):
            n.cylinder((lx, 0.68, 0), 0.085, 0.44, m["trousers"], segments=8, radius_top=0.095)
            n.cylinder((lx, 0.3, 0), 0.07, 0.42, m["trousers"], segments=8, radius_top=0.08)
        pieces.append(part(side + "LegPiece", side + "Leg", leg))

        def foot(n, lx=lx):
            n.box((lx, 0.05, -0.04), (0.11, 0.1, 0.27), m["shoes"], bevel=0.03)
        pieces.append(part(side + "FootPiece", side + "Foot", foot))
    return pieces, head_piece


def join(objs, name):
    bpy.ops.object.select_all(action="DESELECT")
    for o in objs:
        o.select_set(True)
    bpy.context.view_layer.objects.active = objs[0]
    bpy.ops.object.join()
    obj = bpy.context.view_layer.objects.active
    obj.name = name
    obj.data.name = name
    return obj


def attach(obj, rig):
    obj.parent = rig
    mod = obj.modifiers.new("Skin", "ARMATURE")
    mod.object = rig


def clips(rig, path):
    data = json.load(open(path))
    rig.animation_data_create()
    rest = {name: world_rest(name) - (world_rest(parent) if parent else Vector((0, 0, 0)))
            for name, parent, _ in JOINTS}
    for pb in rig.pose.bones:
        pb.rotation_mode = "ZXY"  # the game's order: roll, then pitch, then yaw
    for name, clip in data.items():
        action = bpy.data.actions.new(name)
        rig.animation_data.action = action
        for pb in rig.pose.bones:
            pb.rotation_euler = (0, 0, 0)
            pb.location = (0, 0, 0)
        frames = set()
        for track in clip["tracks"]:
            bone = track["path"].split("/")[-1]
            pb = rig.pose.bones[bone]
            for key in track["keys"]:
                frame = round(key["time"] * kit.FPS)
                frames.add(frame)
                v = key["value"]
                if track["property"] == "localEulerAngles":
                    pb.rotation_euler = tuple(math.radians(a) for a in v)
                    pb.keyframe_insert("rotation_euler", frame=frame)
                elif track["property"] == "localPosition":
                    d = Vector(v) - rest[bone]
                    # Bone axes are the game's axes (every bone points up).
                    pb.location = (d.x, d.y, d.z)
                    pb.keyframe_insert("location", frame=frame)
        end = round(float(clip.get("length") or 1) * kit.FPS)
        # Every bone keyed at the clip's ends, so the file's clip spans the whole length.
        for pb in rig.pose.bones:
            for f in (0, end):
                if not action.fcurves.find('pose.bones["%s"].rotation_euler' % pb.name):
                    pb.rotation_euler = (0, 0, 0)
                    pb.keyframe_insert("rotation_euler", frame=f)
        for fc in action.fcurves:
            for kp in fc.keyframe_points:
                kp.interpolation = "LINEAR"
        track = rig.animation_data.nla_tracks.new()
        track.name = name
        track.strips.new(name, 0, action)
        rig.animation_data.action = None


def main():
    out = kit.out_dir()
    kit.reset()
    m = dict(
        shirt=kit.material("Shirt", "#3D5A80", roughness=0.8),
        trousers=kit.material("Trousers", "#2B2D42", roughness=0.85),
        skin=kit.material("Skin", "#E0AC69", roughness=0.6),
        hair=kit.material("Hair", "#3B2A1E", roughness=0.7),
        shoes=kit.material("Shoes", "#1C1E21", roughness=0.5),
        eyes=kit.material("Eyes", "#15171A", roughness=0.3),
        trim=kit.material("Trim", "#D9D9D9", roughness=0.6),
    )
    rig = skeleton()
    pieces, head_piece = body(m)
    b = join(pieces, "Body")
    attach(b, rig)
    # The head apart, so that a first-person body can leave it out round the camera.
    head_piece.name = "HeadLook"
    head_piece.data.name = "HeadLook"
    attach(head_piece, rig)
    cap_mat = kit.material("Cap", "#F2F2F2", roughness=0.6)
    cap = part("Cap", "Head", lambda n: (n.sphere((0, 1.77, 0.0), 0.13, cap_mat, subdivisions=1, squash=(1, 0.55, 1.05)),
                                         n.box((0, 1.75, -0.15), (0.2, 0.02, 0.12), cap_mat)))
    attach(cap, rig)
    clips(rig, os.path.join(os.path.dirname(__file__), "human_clips.json"))
    kit.export(os.path.join(out, "Human.glb"), animations=True)


main()
