/*
 * Gives painters the mesh its object draws and a segment test against it. Intersect moves the
 * segment into the mesh's local space, tries the triangles one by one and brings only the nearest
 * hit back to world space, so its cost grows with the triangle count.
 */
#include "kits/paint/Paintable.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace kits {

ENGINE_REGISTER(Paintable);

void Paintable::Bind(engine::TypeBuilder<Paintable>& t) {}

engine::MeshRenderer* Paintable::renderer() const {
    return GetComponent<engine::MeshRenderer>();
}

std::shared_ptr<const engine::Mesh> Paintable::mesh() const {
    engine::MeshRenderer* r = renderer();
    if (!r) return nullptr;
    // A runtime mesh wins over the one named in the renderer's mesh field.
    return r->runtimeMesh() ? r->runtimeMesh() : engine::Mesh::Get(r->mesh);
}

engine::Mat4 Paintable::LocalToWorld() const {
    return transform().LocalToWorld();
}

bool Paintable::Intersect(const engine::Vec3& from, const engine::Vec3& to, engine::Vec3& hit) const {
    std::shared_ptr<const engine::Mesh> m = mesh();
    if (!m) return false;
    const engine::Mat4 toLocal = transform().WorldToLocal();
    const engine::Vec3 o(toLocal * engine::Vec4(from, 1));
    // d keeps its full length, so k below is the share of the segment travelled: 0 at from, 1 at
    // to.
    const engine::Vec3 d = engine::Vec3(toLocal * engine::Vec4(to, 1)) - o;
    // Above 1 means no hit yet, since accepted values lie in 0..1.
    float best = 2.0f;
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        // Moller-Trumbore, both faces: water hits a panel whichever way it is wound.
        const engine::Vec3& a = m->vertices[m->indices[t]].position;
        const engine::Vec3 e1 = m->vertices[m->indices[t + 1]].position - a;
        const engine::Vec3 e2 = m->vertices[m->indices[t + 2]].position - a;
        const engine::Vec3 p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        // The segment runs parallel to the triangle, or the triangle has no area; either way 1 /
        // det would be useless.
        if (std::abs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const engine::Vec3 s = o - a;
        const float u = glm::dot(s, p) * inv;
        if (u < 0 || u > 1) continue;
        const engine::Vec3 q = glm::cross(s, e1);
        const float v = glm::dot(d, q) * inv;
        if (v < 0 || u + v > 1) continue;
        const float k = glm::dot(e2, q) * inv;
        if (k >= 0 && k <= 1 && k < best) best = k;
    }
    if (best > 1) return false;
    hit = engine::Vec3(LocalToWorld() * engine::Vec4(o + d * best, 1));
    return true;
}

}  // namespace kits
