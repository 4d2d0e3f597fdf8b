#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

namespace {
// A flat box (a floor drawn as a plane, a sign) still needs some thickness for contacts.
constexpr float kMinHalfExtent = 1e-3f;
}  // namespace

void BoxCollider::Bind(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>();
    t.field("size", &BoxCollider::size);
}
ENGINE_REGISTER(BoxCollider);

Collider::ShapeKey BoxCollider::Key() const {
    return {Vec4(size, 0)};
}

std::unique_ptr<ColliderShape> BoxCollider::MakeShape(const Vec3& scale, bool) const {
    const Vec3 half = glm::max(glm::abs(size) * scale * 0.5f, Vec3(kMinHalfExtent));
    auto box = std::make_unique<btBoxShape>(bt::ToBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    const float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(box->getMargin(), smallest * 0.5f));
    return std::make_unique<ColliderShape>(std::move(box));
}

}  // namespace engine
