#pragma once

namespace engine {

class World;

// Bullet world of one engine world. (Filled in by the physics module.)
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& w) : world_(w) {}
    ~PhysicsWorld() = default;
    // One fixed step: moves kinematic bodies to their transforms, steps Bullet, writes dynamic
    // bodies back, then delivers trigger and collision events.
    void Step(float dt) {}

private:
    World& world_;
};

}  // namespace engine
