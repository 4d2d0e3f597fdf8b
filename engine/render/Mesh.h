#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// Up to four joints bending a vertex of a skinned mesh, with weights that add up to one.
struct SkinVertex {
    uint8_t joints[4] = {0, 0, 0, 0};
    Vec4 weights{1, 0, 0, 0};
};

// Triangle geometry on the CPU. The renderer uploads each mesh once; headless runs never
// build one unless a component asks for it.
//
// Primitive sizes, so scene files can scale them by plain numbers: "box" 1 x 1 x 1, "sphere" 1 across,
// "cylinder" and "capsule" 1 across and 2 tall, "plane" 10 x 10 on XZ facing +Y, "quad"
// 1 x 1 on XY facing +Z (towards a camera that looks along its forward, -Z). All are centred
// on the origin.
class Mesh {
  public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
    std::vector<SkinVertex> skin;   // empty, or one per vertex for a skinned mesh
    Vec3 boundsMin{0}, boundsMax{0};

    static Mesh Box();
    static Mesh Sphere(int segments = 24, int rings = 16);
    static Mesh Cylinder(int segments = 32);
    static Mesh Capsule(int segments = 24, int rings = 8);
    static Mesh Plane(int cells = 10);
    static Mesh Quad();

    // Wavefront OBJ text: v, vt, vn and f (polygons are fanned into triangles; negative
    // indices count back from the end). Faces without normals get flat ones. Null with a
    // message naming the line when the text is malformed.
    static std::shared_ptr<Mesh> ParseObj(const std::string& text, std::string* error);

    // A primitive by name, a model node ("models/Car.glb#Body": its primitives merged), or an
    // .obj file path relative to the assets folder. Shared and
    // cached; null (with one log line per name) when the name is unknown or the file bad.
    static std::shared_ptr<const Mesh> Get(const std::string& name);
    // A round primitive with fewer facets for objects that cover few pixels; other meshes
    // come back as Get gives them.
    static std::shared_ptr<const Mesh> GetCoarse(const std::string& name);
    static bool IsPrimitiveName(const std::string& name);
    // Forgets cached meshes nobody uses any more.
    static void TrimCache();

    size_t TriangleCount() const { return indices.size() / 3; }
    void ComputeBounds();
};

}  // namespace engine
