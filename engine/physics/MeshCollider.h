#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Triangle geometry as a collider. The triangles come from SetTriangles when code gave some,
// else from `mesh` (a primitive name such as "box" or "cylinder", or an .obj path under the
// assets folder), else from the object's MeshRenderer. With `convex` the collider is the
// convex hull of the vertices; a simulated rigid body always uses the hull, since Bullet
// cannot simulate a hollow triangle soup.
class MeshCollider final : public Collider {
  public:
    bool convex = false;
    std::string mesh;

    // Three indices per triangle; triangles that name a missing vertex are dropped.
    void SetTriangles(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    // Back to the `mesh` field.
    void ClearTriangles();

    static void Bind(TypeBuilder<MeshCollider>& t);

  protected:
    ShapeKey Key() const override;
    std::unique_ptr<ColliderShape> MakeShape(const Vec3& scale, bool convexOnly) const override;

  private:
    // The source geometry, unscaled; false when there is none.
    bool Source(std::vector<Vec3>& vertices, std::vector<uint32_t>& indices) const;

    std::vector<Vec3> vertices_;
    std::vector<uint32_t> indices_;
    bool ownTriangles_ = false;
    uint64_t revision_ = 0;
    mutable bool warnedHull_ = false;
};

}  // namespace engine
