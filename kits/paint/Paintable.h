#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace kits {

// Marks a mesh as paintable: brushes aim at this component, and the PaintableTexture
// components on the same object hold what was painted. The mesh is the one its object's
// MeshRenderer draws.
class Paintable : public engine::Component {
  public:
    static void Bind(engine::TypeBuilder<Paintable>& t);

    engine::MeshRenderer* renderer() const;
    // The drawn mesh (loaded on first use); null when the object has no usable mesh.
    std::shared_ptr<const engine::Mesh> mesh() const;
    engine::Mat4 LocalToWorld() const;

    // The first point where the segment from `from` to `to` (world space) meets the mesh's
    // triangles, either side; false when it passes by.
    bool Intersect(const engine::Vec3& from, const engine::Vec3& to, engine::Vec3& hit) const;
};

}  // namespace kits
