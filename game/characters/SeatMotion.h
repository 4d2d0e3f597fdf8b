#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace roadside {

// The door and seat mechanics both kinds of customer driver share: the driver's door swung
// about its hinge, and the character carried toward the seat or the standing point beside it.
class SeatMotion {
  public:
    SeatMotion() = delete;

    // Turning rate toward the seat's or the standing point's rotation.
    static constexpr float TurnDegreesPerSecond = 250.0f;

    // Moves `self` toward `goal` by at most `unitsPerSecond` x `dt` and turns it toward the
    // goal's rotation by at most TurnDegreesPerSecond x `dt`; it lands on the goal exactly and
    // never passes it.
    static void Hold(engine::Transform& self, const engine::Transform& goal, float unitsPerSecond, float dt);

    // Swings `door` to the local rotation `euler` (degrees) the short way round over `seconds`;
    // `unscaled` keeps it moving while the game is paused. An inactive or missing door gets no
    // tween (the handle then does nothing).
    static engine::TweenHandle Swing(engine::GameObject* door, const engine::Vec3& euler, float seconds,
                                     bool unscaled);
};

}  // namespace roadside
