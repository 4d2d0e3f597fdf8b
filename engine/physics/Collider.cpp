#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

// Uses Release, not Unregister, so no Exit events go out from a half-destroyed object.
Collider::~Collider() {
    if (world_) world_->Release(*this);
}

void Collider::Bind(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("center", &Collider::center);
}
ENGINE_REGISTER(Collider);

Rigidbody* Collider::attachedRigidbody() const {
    // Asked by every contact and query; the nearest body only changes when a component or a
    // parent comes or goes somewhere, and no body is freed before that is counted.
    if (nearestVersion_ != GameObject::StructureVersion()) {
        nearestRigidbody_ = nullptr;
        // A body being destroyed still carries its colliders until the frame ends, so this
        // looks past GetComponent's habit of hiding components marked for removal.
        for (const Transform* t = &transform(); t && !nearestRigidbody_; t = t->parent())
            for (const auto& c : t->gameObject().components())
                if (auto* rb = ComponentAs<Rigidbody>(c.get())) {
                    nearestRigidbody_ = rb;
                    break;
                }
        nearestVersion_ = GameObject::StructureVersion();
    }
    return nearestRigidbody_ && nearestRigidbody_->enabled() ? nearestRigidbody_ : nullptr;
}

// Borrows the world's built shape only while scale and key still match; otherwise it measures a
// temporary one and leaves the bookkeeping alone. A degenerate shape gives a zero-size box at the
// centre.
Bounds Collider::bounds() const {
    const Vec3 scale = glm::abs(transform().lossyScale());
    const Vec3 origin = transform().TransformPoint(center);
    std::unique_ptr<ColliderShape> made;
    const ColliderShape* shape = shape_.get();
    if (!shape || builtScale_ != scale || !(builtKey_ == Key())) {
        made = MakeShape(scale, false);
        shape = made.get();
    }
    if (!shape) return {origin, Vec3(0)};
    btVector3 min, max;
    shape->get()->getAabb(bt::Pose(origin, transform().rotation()), min, max);
    return Bounds::FromMinMax(bt::ToVec3(min), bt::ToVec3(max));
}

void Collider::OnEnable() {
    world().physics().Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

}  // namespace engine
