#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace engine {
class Collider;
}

namespace roadside {

// The first-person player: walks with the "Horizontal" and "Vertical" axes relative to where
// it faces, turns its body with "Mouse X" and tilts the camera with "Mouse Y". The player object
// carries a capsule collider and a kinematic rigid body, so the station's trigger volumes
// report to the interaction controller; walls and other solid colliders stop the walk.
class FirstPersonController : public engine::Component {
  public:
    // The player camera (a child object); the interaction controller's look ray starts there.
    engine::Ref<engine::GameObject> cameraObject;
    float walkSpeed = 4.0f;        // metres per second at full axis
    float lookSensitivity = 2.0f;  // degrees per unit of "Mouse X"/"Mouse Y"
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    float height = 1.8f;   // capsule height
    float radius = 0.35f;  // capsule radius
    // Layers whose solid colliders stop the walk (bit mask, -1: all).
    int collisionMask = -1;

    static void Bind(engine::TypeBuilder<FirstPersonController>& t);

    void Awake() override;
    void Update() override;

    float pitch() const { return pitch_; }
    float yaw() const { return yaw_; }
    // Turns the body to `yawDegrees` and the camera to `pitchDegrees` (clamped).
    void SetLook(float yawDegrees, float pitchDegrees);

  private:
    // Solid colliders (not the player's own) that the body would touch standing at `at`.
    std::vector<engine::Collider*> Touching(const engine::Vec3& at) const;
    bool EntersSomething(const engine::Vec3& from, const engine::Vec3& to) const;
    // The part of `move` the player can walk from `from`, sliding along walls.
    engine::Vec3 ClampMove(const engine::Vec3& from, const engine::Vec3& move) const;
    // How far the player can go from `from` along `dir` (at most `len`); the normal of what
    // stops it.
    float Probe(const engine::Vec3& from, const engine::Vec3& dir, float len, engine::Vec3* normal) const;

    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

}  // namespace roadside
