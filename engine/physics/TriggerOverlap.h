#pragma once

#include <vector>

class btCollisionObject;

namespace engine {

class Collider;
class PhysicsBody;

// A trigger pair within touching distance in a physics step.
struct TriggerTouch {
    Collider* a;
    Collider* b;
    float distance;  // below zero when overlapping
};

// A trigger pair only needs to know whether its shapes overlap, and how far apart they are so
// that it keeps touching through the same 2 cm as a solid contact: one distance query of GJK a
// step for each pair of convex parts (a compound's shapes, or a body's own), with no contact
// points kept and no penetration depth worked out.
class TriggerOverlap {
  public:
    TriggerOverlap() = delete;

    // Adds each touching pair of parts of the two bodies to `out`; false, adding nothing, when
    // a side is not convex (such a pair goes through Bullet's own test).
    static bool Test(const btCollisionObject& o0, const PhysicsBody& b0, const btCollisionObject& o1,
                     const PhysicsBody& b1, std::vector<TriggerTouch>& out);
};

}  // namespace engine
