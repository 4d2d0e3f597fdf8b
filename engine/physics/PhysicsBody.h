#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class Rigidbody;

// One Bullet body in the physics world and the colliders it stands for: either a single
// collider of its own (static, moved by its transform, or any trigger), or the compound of
// every solid collider of a simulated rigid body. Bullet's user pointer leads back here, and
// a contact's child index picks the collider out of a compound. Physics sources only.
class PhysicsBody {
  public:
    enum class Kind { Static, Kinematic, Dynamic };

    PhysicsBody(Kind kind, bool trigger, Rigidbody* rigidbody);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    static PhysicsBody* Of(const btCollisionObject* object);
    // The collider behind a contact or ray hit; `childIndex` matters for compounds only.
    Collider* ColliderAt(int childIndex) const;
    bool IsCompound() const { return kind == Kind::Dynamic; }

    Kind kind;
    bool trigger;
    Rigidbody* rigidbody;  // the attached rigid body, kinematic or simulated; null when static
    std::vector<Collider*> colliders;
    // A simulated body without a solid collider still falls, but touches nothing.
    bool empty = false;
    // Dynamic only: where the body's centre of mass sits in the rigid body's own frame.
    Vec3 centerOfMass{0, 0, 0};

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> emptyShape;
};

}  // namespace engine
