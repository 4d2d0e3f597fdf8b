"""Small modelling kit for the game's art scripts, run inside Blender (blender -b --python).

Everything is written in the game's own axes: metres, +Y up, the front of a thing facing -Z
and its right +X. The kit turns that into Blender's Z-up space, and the glTF exporter turns
it back, so numbers in the scripts read the same as in the scene files.

A model is a set of nodes; a node is one mesh whose faces carry several materials (each
becomes a primitive of its own in the file). A node can be authored for an object that the
scene scales (a collider box): give `scale` and the geometry is divided by it, so the
object's scale brings it back to true size.
"""
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

FPS = 30


_materials = {}


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start = 0
    for m in list(bpy.data.materials):
        bpy.data.materials.remove(m)
    _materials.clear()


def to_blender(p):
    x, y, z = p
    return Vector((x, -z, y))


def hex_colour(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def material(name, colour, metallic=0.0, roughness=0.7, emissive=None, strength=1.0, alpha=None):
    """A principled material; colours are given as display hex like the scene files."""
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    r, g, b = hex_colour(colour)
    # The exporter writes the linear factor that glTF expects; the engine shows it as display.
    bsdf.inputs["Base Color"].default_value = (srgb_to_linear(r), srgb_to_linear(g), srgb_to_linear(b), 1.0)
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    if emissive:
        er, eg, eb = hex_colour(emissive)
        bsdf.inputs["Emission"].default_value = (srgb_to_linear(er), srgb_to_linear(eg), srgb_to_linear(eb), 1.0)
        bsdf.inputs["Emission Strength"].default_value = strength
    if alpha is not None:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    _materials[name] = m
    return m


class Node:
    """One mesh node built from simple solids."""

    def __init__(self, name, origin=(0, 0, 0), scale=(1, 1, 1)):
        self.name = name
        self.origin = Vector(origin)
        self.scale = Vector(scale)
        self.bm = bmesh.new()
        self.mats = []
        self.children = []
        self.position = Vector(origin)  # where the node sits in its parent (game axes)

    def _slot(self, mat):
        if mat not in self.mats:
            self.mats.append(mat)
        return self.mats.index(mat)

    def _tag(self, faces, mat, smooth=False):
        idx = self._slot(mat)
        for f in faces:
            f.material_index = idx
            f.smooth = smooth

    def _place(self, geom_verts, centre, rotation):
        rot = Matrix.Identity(3)
        if rotation:
            rx, ry, rz = (math.radians(a) for a in rotation)
            # Game order: roll about Z, then pitch about X, then yaw about Y.
            rot = Matrix.Rotation(ry, 3, "Y") @ Matrix.Rotation(rx, 3, "X") @ Matrix.Rotation(rz, 3, "Z")
        for v in geom_verts:
            p = rot @ Vector(v.co) + Vector(centre)
            p = Vector(((p.x - self.origin.x) / self.scale.x, (p.y - self.origin.y) / self.scale.y,
                        (p.z - self.origin.z) / self.scale.z))
            v.co = to_blender(p)

    def box(self, centre, size, mat, rotation=None, bevel=0.0):
        """An axis-aligned box (game axes), optionally rounded at the edges."""
        before = set(self.bm.faces)
        ret = bmesh.ops.create_cube(self.bm, size=1.0)
        verts = ret["verts"]
        for v in verts:
            v.co = Vector((v.co.x * size[0], v.co.y * size[1], v.co.z * size[2]))
        if bevel > 0:
            faces = list({f for v in verts for f in v.link_faces})
            edges = list({e for v in verts for e in v.link_edges})
            bmesh.ops.bevel(self.bm, geom=verts + edges + faces, offset=min(bevel, min(size) * 0.45), segments=1,
                            affect="EDGES", profile=0.5)
        faces = [f for f in self.bm.faces if f not in before]
        verts = list({v for f in faces for v in f.verts})
        self._place(verts, centre, rotation)
        self._tag(faces, mat)
        return faces

    def cylinder(self, centre, radius, height, mat, axis="y", segments=12, radius_top=None, smooth=True,
                 rotation=None, cap_mat=None):
        """A cylinder (or cone) along a game axis."""
        ret = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments,
                                    radius1=radius, radius2=radius if radius_top is None else radius_top,
                                    depth=height)
        verts = ret["verts"]
        # Blender's cone stands on its Z axis; game axes: turn it to lie along `axis`.
        for v in verts:
            x, y, z = v.co
            if axis == "y":
                v.co = Vector((x, z, y))
            elif axis == "x":
                v.co = Vector((z, y, x))
            else:
                v.co = Vector((x, y, z))
        faces = list({f for v in verts for f in v.link_faces})
        self._place(verts, centre, rotation)
        side, caps = [], []
        for f in faces:
            (caps if len(f.verts) > 4 else side).append(f)
        self._tag(side, mat, smooth)
        self._tag(caps, cap_mat or mat, False)
        return faces

    def tube(self, a, b, radius, mat, segments=8):
        """A cylinder from point a to point b (game axes): hoses, rails, arms."""
        a, b = Vector(a), Vector(b)
        d = b - a
        length = d.length
        # Pitch and yaw that turn the up axis onto the direction a -> b.
        yaw = math.degrees(math.atan2(-d.x, -d.z)) if (d.x or d.z) else 0.0
        pitch = -math.degrees(math.atan2(math.hypot(d.x, d.z), d.y))
        return self.cylinder(tuple((a + b) / 2), radius, length, mat, axis="y", segments=segments,
                             rotation=(pitch, yaw, 0))

    def sphere(self, centre, radius, mat, subdivisions=1, squash=(1, 1, 1), smooth=False):
        ret = bmesh.ops.create_icosphere(self.bm, subdivisions=subdivisions, radius=radius)
        verts = ret["verts"]
        for v in verts:
            v.co = Vector((v.co.x * squash[0], v.co.z * squash[1], v.co.y * squash[2]))
        faces = list({f for v in verts for f in v.link_faces})
        self._place(verts, centre, None)
        self._tag(faces, mat, smooth)
        return faces

    def prism(self, profile, x0, x1, mat, side_mat=None):
        """A solid from a side profile [(z, y), ...] (counter-clockwise seen from +X), spanning
        x0..x1: car bodies, roofs, wedges."""
        left = [self.bm.verts.new((x0, y, z)) for z, y in profile]
        right = [self.bm.verts.new((x1, y, z)) for z, y in profile]
        faces = []
        faces.append(self.bm.faces.new(list(reversed(left))))
        faces.append(self.bm.faces.new(right))
        n = len(profile)
        ring = []
        for i in range(n):
            j = (i + 1) % n
            ring.append(self.bm.faces.new((left[i], left[j], right[j], right[i])))
        verts = left + right
        for v in verts:
            v.co = Vector(v.co)
        # Game axes were used directly; place without rotation.
        self._place(verts, (0, 0, 0), None)
        self._tag(faces, side_mat or mat)
        self._tag(ring, mat)
        bmesh.ops.recalc_face_normals(self.bm, faces=faces + ring)
        return faces + ring

    def add(self, child):
        self.children.append(child)
        return child

    def build(self, parent=None):
        mesh = bpy.data.meshes.new(self.name)
        bmesh.ops.remove_doubles(self.bm, verts=self.bm.verts, dist=1e-5)
        bmesh.ops.recalc_face_normals(self.bm, faces=self.bm.faces)
        self.bm.to_mesh(mesh)
        self.bm.free()
        for m in self.mats:
            mesh.materials.append(m)
        obj = bpy.data.objects.new(self.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        if parent is not None:
            obj.parent = parent
            obj.location = to_blender(self.position - Vector(parent_origin(parent)))
        else:
            obj.location = to_blender(self.position)
        obj["game_origin"] = list(self.position)
        for c in self.children:
            c.build(obj)
        return obj


def parent_origin(obj):
    return obj.get("game_origin", [0, 0, 0])


def empty(name, position=(0, 0, 0), parent=None):
    obj = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = to_blender(position)
    if parent is not None:
        obj.parent = parent
    obj["game_origin"] = list(position)
    return obj


def export(path, animations=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    kwargs = dict(filepath=path, export_format="GLB", export_apply=True, export_yup=True,
                  export_animations=animations, export_cameras=False, export_lights=False,
                  export_extras=False, export_colors=False, export_texcoords=True, export_normals=True)
    if animations:
        kwargs.update(export_frame_range=False, export_force_sampling=True, export_nla_strips=True,
                      export_def_bones=False, export_optimize_animation_size=False)
    bpy.ops.export_scene.gltf(**kwargs)
    print("wrote", path)


def out_dir():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    return argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "models")
