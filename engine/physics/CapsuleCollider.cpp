/*
 * Turns radius, overall height and axis into a Bullet capsule with the scale baked in, and packs
 * the same fields into the key the physics world compares to decide on a rebuild.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

void CapsuleCollider::Bind(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>();
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}
ENGINE_REGISTER(CapsuleCollider);

Collider::ShapeKey CapsuleCollider::Key() const {
    return {Vec4(radius, height, static_cast<float>(direction), 0)};
}

// With the defaults at scale 1, r is 0.5 and the straight part is 2 - 2 * 0.5 = 1.
std::unique_ptr<ColliderShape> CapsuleCollider::MakeShape(const Vec3& scale, bool) const {
    const int axis = std::clamp(direction, 0, 2);
    // A capsule stays round, so the larger cross-axis scale wins: along Y with scale (2, 1, 3) the
    // radius grows by 3.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::abs(radius) * across;
    if (r <= 0) return nullptr;
    // Bullet measures the straight part only.
    const float straight = std::max(0.0f, std::abs(height) * scale[axis] - 2 * r);
    std::unique_ptr<btCollisionShape> shape;
    if (axis == 0)
        shape = std::make_unique<btCapsuleShapeX>(r, straight);
    else if (axis == 1)
        shape = std::make_unique<btCapsuleShape>(r, straight);
    else
        shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<ColliderShape>(std::move(shape));
}

}  // namespace engine
