#pragma once

namespace engine {

// Runs every tween. (Filled in by the tween module.)
class TweenManager {
public:
    void Advance(float dt, float unscaledDt) {}
};

}  // namespace engine
