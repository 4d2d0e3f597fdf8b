#include "game/fuel/FirstPersonController.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace roadside {

ENGINE_REGISTER(FirstPersonController);

void FirstPersonController::Bind(engine::TypeBuilder<FirstPersonController>& t) {
    t.field("cameraObject", &FirstPersonController::cameraObject);
    t.field("walkSpeed", &FirstPersonController::walkSpeed);
    t.field("lookSensitivity", &FirstPersonController::lookSensitivity);
    t.field("minPitch", &FirstPersonController::minPitch);
    t.field("maxPitch", &FirstPersonController::maxPitch);
    t.field("height", &FirstPersonController::height);
    t.field("radius", &FirstPersonController::radius);
    t.field("collisionMask", &FirstPersonController::collisionMask);
}

void FirstPersonController::Awake() {
    // The body that makes the station's trigger volumes report to the player: a solid capsule
    // on a kinematic rigid body (moved by its transform, never pushed around by cars).
    if (!GetComponent<engine::CapsuleCollider>()) {
        // Only a capsule added here takes its size from the fields; one already on the object
        // keeps its own, while Probe uses the fields either way. The centre at half the height
        // puts the capsule's lower end at the object's origin.
        auto* capsule = gameObject().AddComponent<engine::CapsuleCollider>();
        capsule->radius = radius;
        capsule->height = height;
        capsule->center = engine::Vec3(0, height * 0.5f, 0);
    }
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) body = gameObject().AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;

    if (!cameraObject)
        if (auto* cam = gameObject().GetComponentInChildren<engine::Camera>(true))
            cameraObject = &cam->gameObject();

    // The angles start from the scene's pose, so the first Update turns on from there instead of
    // snapping to zero.
    engine::Vec3 e = transform().eulerAngles();
    yaw_ = e.y;
    if (cameraObject) {
        float p = cameraObject->transform().localEulerAngles().x;
        // An upward or downward tilt can read as 350 instead of -10. Left at 350, the clamp in
        // SetLook would turn it into maxPitch.
        pitch_ = p > 180.0f ? p - 360.0f : p;
    }
}

void FirstPersonController::SetLook(float yawDegrees, float pitchDegrees) {
    yaw_ = yawDegrees;
    pitch_ = std::clamp(pitchDegrees, minPitch, maxPitch);
    // The body takes only the yaw and the camera only the pitch, so looking up or down never tilts
    // the capsule or the walking direction.
    transform().SetEulerAngles(engine::Vec3(0, yaw_, 0));
    if (cameraObject) cameraObject->transform().SetLocalEulerAngles(engine::Vec3(pitch_, 0, 0));
}

void FirstPersonController::Update() {
    // Mouse right turns right (a negative yaw about +Y); mouse up looks up.
    float lookX = engine::Input::GetAxis("Mouse X");
    float lookY = engine::Input::GetAxis("Mouse Y");
    SetLook(yaw_ - lookX * lookSensitivity, pitch_ + lookY * lookSensitivity);

    float h = engine::Input::GetAxis("Horizontal");
    float v = engine::Input::GetAxis("Vertical");
    engine::Vec3 forward = transform().forward();
    forward.y = 0;
    engine::Vec3 right = transform().right();
    right.y = 0;
    if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
    if (glm::length(right) > 1e-4f) right = glm::normalize(right);
    engine::Vec3 wish = forward * v + right * h;
    // Diagonals are no faster than straight walking.
    if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);
    engine::Vec3 move = wish * (walkSpeed * engine::Time::deltaTime());
    if (glm::length(move) < 1e-6f) return;
    const engine::Vec3 from = transform().position();
    engine::Vec3 step = ClampMove(from, move);
    // The feelers see only what lies ahead of the knees and the chest; a corner or a thin post
    // between them could still let the body's core, and the camera in it, into a wall. A step
    // that would bring the core into something it was not touching before is taken one way at
    // a time, or not at all.
    if (EntersSomething(from, from + step)) {
        const engine::Vec3 alongX(step.x, 0, 0), alongZ(0, 0, step.z);
        if (!EntersSomething(from, from + alongX))
            step = alongX;
        else if (!EntersSomething(from, from + alongZ))
            step = alongZ;
        else
            step = engine::Vec3(0);
    }
    transform().SetPosition(from + step);
}

std::vector<engine::Collider*> FirstPersonController::Touching(const engine::Vec3& at) const {
    std::vector<engine::Collider*> out;
    // From the knees up: kerbs and the pump island's step are walked over.
    for (float y : {height * 0.25f + radius, height * 0.75f})
        for (engine::Collider* c : engine::Physics::OverlapSphere(at + engine::Vec3(0, y, 0), radius * 0.5f,
                                                                  static_cast<unsigned>(collisionMask),
                                                                  engine::QueryTriggerInteraction::Ignore)) {
            const engine::Transform& ct = c->transform();
            if (&ct == &transform() || ct.IsChildOf(&transform())) continue;
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        }
    return out;
}

bool FirstPersonController::EntersSomething(const engine::Vec3& from, const engine::Vec3& to) const {
    const std::vector<engine::Collider*> before = Touching(from);
    for (engine::Collider* c : Touching(to))
        if (std::find(before.begin(), before.end(), c) == before.end()) return true;
    return false;
}

// The rays start on the capsule's axis, so they reach `radius` beyond the step, and a hit leaves
// its distance minus `radius`. With radius 0.35 and a step of 0.08 the ray is 0.43 long, and a hit
// at 0.40 leaves 0.05. The result lies between 0 and `len`; `normal` is written only when
// something shortens the step.
float FirstPersonController::Probe(const engine::Vec3& from, const engine::Vec3& dir, float len,
                                   engine::Vec3* normal) const {
    // Two feelers, at the knees and at the chest, against solid colliders that are not part of
    // the player. Trigger volumes never stop the walk.
    float free = len;
    for (float y : {height * 0.25f, height * 0.75f}) {
        engine::Vec3 origin = from + engine::Vec3(0, y, 0);
        for (const engine::RaycastHit& h :
             engine::Physics::RaycastAll(origin, dir, len + radius, static_cast<unsigned>(collisionMask),
                                         engine::QueryTriggerInteraction::Ignore)) {
            if (!h.collider) continue;
            const engine::Transform& ct = h.collider->transform();
            // The feelers start inside the player's own capsule, which must not count as a wall.
            if (&ct == &transform() || ct.IsChildOf(&transform())) continue;
            // A wall already closer than the radius gives 0, not a negative distance that would
            // walk the player backwards.
            float allowed = std::max(0.0f, h.distance - radius);
            if (allowed < free) {
                free = allowed;
                if (normal) *normal = h.normal;
            }
        }
    }
    return free;
}

engine::Vec3 FirstPersonController::ClampMove(const engine::Vec3& from, const engine::Vec3& move) const {
    float len = glm::length(move);
    if (len < 1e-6f) return engine::Vec3(0);
    engine::Vec3 dir = move / len;
    engine::Vec3 n(0);
    float allowed = Probe(from, dir, len, &n);
    if (allowed >= len) return move;
    // Up to the wall, then the rest of the step along it.
    engine::Vec3 toWall = dir * allowed;
    // Only the horizontal part of the normal counts, so the slide adds no climb. A surface facing
    // straight up or down has no such part, and the step just ends there.
    n.y = 0;
    if (glm::length(n) < 1e-4f) return toWall;
    n = glm::normalize(n);
    engine::Vec3 rest = move - toWall;
    // Taking away the part along the normal leaves the part along the wall: a rest of (0.06, 0,
    // 0.08) against n = (0, 0, -1) becomes (0.06, 0, 0).
    engine::Vec3 slide = rest - n * glm::dot(rest, n);
    float slideLen = glm::length(slide);
    if (slideLen < 1e-6f) return toWall;
    engine::Vec3 slideDir = slide / slideLen;
    // The slide is probed from the point of contact, so a second wall in a corner stops it too.
    // There is no third leg, so its normal is not needed.
    return toWall + slideDir * Probe(from + toWall, slideDir, slideLen, nullptr);
}

}  // namespace roadside
