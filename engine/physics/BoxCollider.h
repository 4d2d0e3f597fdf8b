#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (local units) around the collider's centre.
class BoxCollider final : public Collider {
  public:
    Vec3 size{1, 1, 1};

    static void Bind(TypeBuilder<BoxCollider>& t);

  protected:
    ShapeKey Key() const override;
    std::unique_ptr<ColliderShape> MakeShape(const Vec3& scale, bool convexOnly) const override;
};

}  // namespace engine
