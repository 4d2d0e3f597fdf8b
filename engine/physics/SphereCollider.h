#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` (local units; the largest axis of the scale applies).
class SphereCollider final : public Collider {
  public:
    float radius = 0.5f;

    static void Bind(TypeBuilder<SphereCollider>& t);

  protected:
    ShapeKey Key() const override;
    std::unique_ptr<ColliderShape> MakeShape(const Vec3& scale, bool convexOnly) const override;
};

}  // namespace engine
