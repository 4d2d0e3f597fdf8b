/*
 * Describes a sphere to the collider base class: a key made of its radius and a Bullet shape
 * scaled to fit.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

void SphereCollider::Bind(TypeBuilder<SphereCollider>& t) {
    t.base<Collider>();
    t.field("radius", &SphereCollider::radius);
}
ENGINE_REGISTER(SphereCollider);

Collider::ShapeKey SphereCollider::Key() const {
    return {Vec4(radius, 0, 0, 0)};
}

// A radius of -0.5 under scale (1, 2, 3) gives 0.5 * 3 = 1.5. A result of zero or less yields
// null, meaning no shape.
std::unique_ptr<ColliderShape> SphereCollider::MakeShape(const Vec3& scale, bool) const {
    const float r = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    if (r <= 0) return nullptr;
    return std::make_unique<ColliderShape>(std::make_unique<btSphereShape>(r));
}

}  // namespace engine
