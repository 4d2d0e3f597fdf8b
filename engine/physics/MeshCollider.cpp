/*
 * Supplies triangle geometry to physics, either as a convex hull or as a triangle mesh with a
 * bounding volume tree. Key and Source pick the geometry in the same order: triangles from code,
 * the named mesh, then the renderer's mesh. Physics compares Key at each step and calls MakeShape
 * when it differs, so a new source of geometry has to show up in both.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/TypeBuilder.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderShape.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// Bullet pads a hull by its margin; keep the padding small next to typical props.
constexpr float kHullMargin = 0.01f;
}  // namespace

void MeshCollider::Bind(TypeBuilder<MeshCollider>& t) {
    t.base<Collider>();
    t.field("convex", &MeshCollider::convex);
    t.field("mesh", &MeshCollider::mesh);
}
ENGINE_REGISTER(MeshCollider);

void MeshCollider::SetTriangles(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_.clear();
    // An incomplete tail is left out: 7 indices give two triangles, and the leftover one makes the
    // sizes differ, which raises the warning below.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices_.size() || indices[i + 1] >= vertices_.size() ||
            indices[i + 2] >= vertices_.size())
            continue;
        indices_.insert(indices_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (indices_.size() != indices.size())
        Log::Warning("MeshCollider on " + gameObject().Path() +
                     ": triangles with missing vertices were dropped");
    // Set even if no triangle survived, so an empty result does not fall back to the named mesh.
    ownTriangles_ = true;
    // Key carries this counter instead of the vertex data; without the bump the old shape would
    // stay in use.
    ++revision_;
}

void MeshCollider::ClearTriangles() {
    vertices_.clear();
    indices_.clear();
    ownTriangles_ = false;
    ++revision_;
}

Collider::ShapeKey MeshCollider::Key() const {
    ShapeKey k{Vec4(convex ? 1 : 0, 0, 0, 0)};
    if (ownTriangles_) {
        k.revision = revision_;
    } else if (!mesh.empty()) {
        k.name = mesh;
    } else if (auto* r = gameObject().GetComponent<MeshRenderer>()) {
        k.name = r->MeshName();
        // The mesh's address serves as the revision, so swapping in another runtime mesh changes
        // the key.
        k.revision = reinterpret_cast<uintptr_t>(r->runtimeMesh().get());
    }
    return k;
}

bool MeshCollider::Source(std::vector<Vec3>& vertices, std::vector<uint32_t>& indices) const {
    if (ownTriangles_) {
        vertices = vertices_;
        indices = indices_;
        return !indices.empty();
    }
    std::shared_ptr<const Mesh> m;
    if (!mesh.empty()) {
        m = Mesh::Get(mesh);
    } else if (auto* r = gameObject().GetComponent<MeshRenderer>()) {
        m = r->runtimeMesh() ? r->runtimeMesh() : Mesh::Get(r->MeshName());
    }
    if (!m) return false;
    vertices.reserve(m->vertices.size());
    for (const MeshVertex& v : m->vertices) vertices.push_back(v.position);
    // Triangles with an index out of range are skipped here without a warning.
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        if (m->indices[i] >= vertices.size() || m->indices[i + 1] >= vertices.size() ||
            m->indices[i + 2] >= vertices.size())
            continue;
        indices.insert(indices.end(), {m->indices[i], m->indices[i + 1], m->indices[i + 2]});
    }
    return !indices.empty();
}

std::unique_ptr<ColliderShape> MeshCollider::MakeShape(const Vec3& scale, bool convexOnly) const {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    // A collider without a usable triangle gets no shape at all.
    if (!Source(vertices, indices)) return nullptr;
    if (convex || convexOnly) {
        // Said once per collider, as MakeShape runs again on each scale or geometry change.
        if (!convex && !warnedHull_) {
            warnedHull_ = true;
            Log::Warning("MeshCollider on " + gameObject().Path() +
                         " is under a simulated Rigidbody and acts as its convex hull");
        }
        auto hull = std::make_unique<btConvexHullShape>();
        // The scale is baked into the points. Passing false puts off the bounding box, which is
        // computed once after the loop.
        for (const Vec3& v : vertices) hull->addPoint(bt::ToBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        return std::make_unique<ColliderShape>(std::move(hull));
    }
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        triangles->addTriangle(bt::ToBt(vertices[indices[i]] * scale),
                               bt::ToBt(vertices[indices[i + 1]] * scale),
                               bt::ToBt(vertices[indices[i + 2]] * scale));
    // The shape keeps a bare pointer to the triangles, so both are handed to one ColliderShape;
    // moving the unique_ptr does not move the mesh itself.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    return std::make_unique<ColliderShape>(std::move(shape), std::move(triangles));
}

}  // namespace engine
