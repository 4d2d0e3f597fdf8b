/*
 * Links Bullet's objects back to the engine's colliders through the user pointer and the child
 * index.
 */
#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

PhysicsBody::PhysicsBody(Kind k, bool t, Rigidbody* rb) : kind(k), trigger(t), rigidbody(rb) {}

// The body goes before the shapes it points at.
PhysicsBody::~PhysicsBody() {
    // Members are destroyed in reverse order of declaration, which would free the shapes first.
    body.reset();
}

PhysicsBody* PhysicsBody::Of(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

// A lone collider answers to any index; a compound returns null for one out of range.
Collider* PhysicsBody::ColliderAt(int childIndex) const {
    if (!IsCompound()) return colliders.empty() ? nullptr : colliders.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return nullptr;
    return colliders[childIndex];
}

}  // namespace engine
