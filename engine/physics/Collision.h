#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Collider;
class Rigidbody;

// What a component learns about the other side of a contact in OnCollisionEnter/Exit. Every
// pointer is valid for the duration of the call only; keep a Ref to hold on to one.
struct Collision {
    // The other side's rigid body object when it has one, else the other collider's object.
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null for a static collider
    Vec3 point{0, 0, 0};             // a world-space contact point
    // The other side's velocity as seen from this side (other minus this), taken before the
    // step resolved the contact, so an impact reports its full speed.
    Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace engine
