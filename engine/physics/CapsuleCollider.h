#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule `height` long overall (end caps included) and `radius` thick, along the local
// X, Y or Z axis (`direction` 0, 1 or 2). A height below twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static void Bind(TypeBuilder<CapsuleCollider>& t);

  protected:
    ShapeKey Key() const override;
    std::unique_ptr<ColliderShape> MakeShape(const Vec3& scale, bool convexOnly) const override;
};

}  // namespace engine
