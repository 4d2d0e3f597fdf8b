/*
 * Moves a character a limited step toward a goal pose per call, and starts door swings as tweens
 * that run by themselves.
 */
#include "game/characters/SeatMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace roadside {

void SeatMotion::Hold(engine::Transform& self, const engine::Transform& goal, float unitsPerSecond,
                      float dt) {
    if (dt <= 0) return;
    // With 3 units per second and a dt of 0.02, the step is 0.06 units and the turn below 5
    // degrees at most.
    self.SetPosition(engine::math::MoveTowards(self.position(), goal.position(), unitsPerSecond * dt));
    self.SetRotation(
        engine::math::RotateTowards(self.rotation(), goal.rotation(), TurnDegreesPerSecond * dt));
}

engine::TweenHandle SeatMotion::Swing(engine::GameObject* door, const engine::Vec3& euler, float seconds,
                                      bool unscaled) {
    if (!door) return {};
    engine::TweenHandle h = engine::tween::LocalRotate(door->transform(), euler, seconds);
    if (unscaled) h.IgnoreTimeScale();
    return h;
}

}  // namespace roadside
