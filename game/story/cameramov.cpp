/*
 * Adds the look input to two running angles each frame and lets the object's rotation follow them
 * through a damped spring. Despite its name, targetrotation is the smoothed angle reached so far;
 * the goal is built from Xaxis and yaxis, and value keeps the spring's velocity between frames.
 */
#include "game/story/cameramov.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace roadside {

ENGINE_REGISTER(cameramov);

void cameramov::Bind(engine::TypeBuilder<cameramov>& t) {
    t.field("targetrotation", &cameramov::targetrotation);
    t.field("value", &cameramov::value);
    t.field("RotationSpeed", &cameramov::RotationSpeed);
    t.field("SmoothSpeed", &cameramov::SmoothSpeed);
    t.field("Xaxis", &cameramov::Xaxis);
    t.field("yaxis", &cameramov::yaxis);
    t.field("xmin", &cameramov::xmin);
    t.field("ymin", &cameramov::ymin);
    t.field("xmax", &cameramov::xmax);
    t.field("ymax", &cameramov::ymax);
}

engine::Vec3 cameramov::SmoothDamp(const engine::Vec3& current, const engine::Vec3& target,
                                   engine::Vec3& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it: smoothTime 0.25 and dt 0.02 give omega 8, x 0.16
    // and decay about 0.852.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - target;
    const engine::Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    engine::Vec3 out = target + (change + temp) * decay;
    // Never overshoot: a step that would pass the target stops on it.
    const engine::Vec3 toTarget = target - current, toOut = out - target;
    // Each axis is checked alone: going from 0 to 10, an out of 10.2 gives 10 * 0.2 > 0, so that
    // axis lands on 10 with zero velocity.
    for (int i = 0; i < 3; ++i)
        if (toTarget[i] * toOut[i] > 0) {
            out[i] = target[i];
            velocity[i] = dt > 0 ? (out[i] - target[i]) / dt : 0;
        }
    return out;
}

void cameramov::LateUpdate() {
    yaxis += engine::Input::GetAxis("Mouse X") * RotationSpeed;
    Xaxis -= engine::Input::GetAxis("Mouse Y") * RotationSpeed;
    targetrotation = SmoothDamp(targetrotation, engine::Vec3(Xaxis, yaxis, 0), value, SmoothSpeed,
                                engine::Time::deltaTime());
    transform().SetLocalEulerAngles(targetrotation);
}

}  // namespace roadside
