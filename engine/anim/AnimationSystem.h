#pragma once

namespace engine {

class World;

// Evaluates animation controllers once a frame. (Filled in by the animation module.)
class AnimationSystem {
public:
    explicit AnimationSystem(World& w) : world_(w) {}
    void Evaluate(float dt) {}

private:
    World& world_;
};

}  // namespace engine
