#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    // The rigid body's object when the collider has one (a child collider of a car reports
    // the car), else the collider's own object; `transform` is that object's transform.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

}  // namespace engine
