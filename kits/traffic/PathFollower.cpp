/*
 * Moves a car along its path once per physics step. FixedUpdate first moves the target on past
 * points already reached, then senses obstacles, works out the wanted speed, eases speed_ towards
 * it, and finally moves the transform or steers the body. The order matters, because the braking
 * for the finish and the steering both use the target chosen at the start of the step.
 */
#include "kits/traffic/PathFollower.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "kits/traffic/WaypointPath.h"

namespace kits {

ENGINE_REGISTER(PathFollower);

void PathFollower::Bind(engine::TypeBuilder<PathFollower>& t) {
    t.field("path", &PathFollower::path);
    t.field("speed", &PathFollower::speed);
    t.field("acceleration", &PathFollower::acceleration);
    t.field("braking", &PathFollower::braking);
    t.field("currentTarget", &PathFollower::currentTarget);
    t.field("finishPosition", &PathFollower::finishPosition);
    t.field("nextFinishPosition", &PathFollower::nextFinishPosition);
    t.field("hold", &PathFollower::hold);
    t.field("arriveRadius", &PathFollower::arriveRadius);
    t.field("turnSpeed", &PathFollower::turnSpeed);
    t.field("sensorOrigin", &PathFollower::sensorOrigin);
    t.field("sensorLength", &PathFollower::sensorLength);
    t.field("stopDistance", &PathFollower::stopDistance);
    t.field("obstacleMask", &PathFollower::obstacleMask);
}

// Clearing finished_ lets a car that had ended its drive set off again on the new route. Its speed
// and its hold flag stay its own.
void PathFollower::CopyRouteFrom(const PathFollower& other) {
    path = other.path;
    finishPosition = other.finishPosition;
    nextFinishPosition = other.nextFinishPosition;
    currentTarget = other.currentTarget;
    finished_ = false;
}

int PathFollower::FinishIndex() const {
    int n = path ? path->Count() : 0;
    if (n == 0) return -1;
    // Any finish outside the path means the last point: with 5 points, both -1 and 9 give index 4.
    return (finishPosition < 0 || finishPosition >= n) ? n - 1 : finishPosition;
}

engine::Vec3 PathFollower::TargetPoint() const {
    if (!path || path->Count() == 0) return transform().position();
    return path->Point(std::clamp(currentTarget, 0, path->Count() - 1));
}

float PathFollower::SenseObstacle() const {
    engine::Vec3 origin = transform().TransformPoint(sensorOrigin);
    engine::Vec3 dir = transform().forward();
    float nearest = -1.0f;
    // The hits are compared by distance instead of taking the first one, since the car's own
    // colliders have to be passed over and nothing here relies on the order of the results.
    for (const engine::RaycastHit& h :
         engine::Physics::RaycastAll(origin, dir, sensorLength, static_cast<unsigned>(obstacleMask),
                                     engine::QueryTriggerInteraction::Ignore)) {
        if (!h.collider) continue;
        // The car's own body and parts never block it.
        const engine::Transform& ct = h.collider->transform();
        if (&ct == &transform() || ct.IsChildOf(&transform())) continue;
        if (nearest < 0 || h.distance < nearest) nearest = h.distance;
    }
    return nearest;
}

float PathFollower::DesiredSpeed(float obstacleDistance) const {
    if (hold || finished_) return 0.0f;
    float want = speed;
    // The speed from which the car can still stop within `gap` at its braking rate.
    auto stoppable = [this](float gap) { return gap <= 0 ? 0.0f : std::sqrt(2.0f * braking * gap); };
    // With braking 12 and stopDistance 1.5, a hit 3 m away leaves a gap of 1.5 m and allows sqrt(2
    // * 12 * 1.5) = 6 m/s. At 1.5 m or nearer the limit is 0.
    if (obstacleDistance >= 0) want = std::min(want, stoppable(obstacleDistance - stopDistance));
    // Only a final finish is braked for; with another leg waiting, the car passes this point at
    // speed.
    if (currentTarget == FinishIndex() && nextFinishPosition < 0) {
        engine::Vec3 d = TargetPoint() - transform().position();
        d.y = 0;
        // The extra 0.5 keeps this limit above zero near the finish, so the car doesn't stall just
        // short of the arrive radius.
        want = std::min(want, stoppable(glm::length(d)) + 0.5f);
    }
    return want;
}

engine::Quat PathFollower::Turned(const engine::Vec3& toTarget, float dt) const {
    engine::Vec3 flat(toTarget.x, 0, toTarget.z);
    // A target straight above, below or at the car gives no heading, and normalizing a near-zero
    // vector would yield garbage.
    if (glm::length(flat) < 1e-4f) return transform().rotation();
    engine::Quat want = engine::math::LookRotation(glm::normalize(flat));
    return engine::math::RotateTowards(transform().rotation(), want, turnSpeed * dt);
}

void PathFollower::FixedUpdate() {
    float dt = engine::Time::fixedDeltaTime();
    int count = path ? path->Count() : 0;
    if (count == 0) {
        speed_ = 0;
        return;
    }
    currentTarget = std::clamp(currentTarget, 0, count - 1);

    // Points reached move the target on, up to the finish (and the next leg, if one is set).
    engine::Vec3 pos = transform().position();
    // The guard allows at most one lap of the path per step, so points crowded within arriveRadius
    // can't keep the loop running.
    for (int guard = 0; guard < count && !finished_; ++guard) {
        engine::Vec3 d = path->Point(currentTarget) - pos;
        d.y = 0;
        if (glm::length(d) > arriveRadius) break;
        if (currentTarget == FinishIndex()) {
            // The next finish is used once and then cleared. On a 5 point path with finish 3 and
            // next finish 1, the car goes on from 3 through 4 and 0, and stops at 1.
            if (nextFinishPosition >= 0 && nextFinishPosition != finishPosition) {
                finishPosition = nextFinishPosition;
                nextFinishPosition = -1;
            } else {
                finished_ = true;
                break;
            }
        }
        currentTarget = (currentTarget + 1) % count;
    }

    float obstacle = SenseObstacle();
    // Set for a hit anywhere within the sensor's length, so a car can be blocked while it is still
    // rolling.
    blocked_ = obstacle >= 0;
    float want = DesiredSpeed(obstacle);
    // Within stopDistance the speed drops to zero at once. Otherwise it changes by a limited
    // amount per step: braking 12 with a 0.02 s step takes off at most 0.24 m/s.
    if (obstacle >= 0 && obstacle <= stopDistance)
        speed_ = 0;  // too close: stop on the spot
    else if (want > speed_)
        speed_ = std::min(want, speed_ + acceleration * dt);
    else
        speed_ = std::max(want, speed_ - braking * dt);

    engine::Vec3 toTarget = path->Point(currentTarget) - pos;
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (body && !body->isKinematic) {
        engine::Vec3 flat(toTarget.x, 0, toTarget.z);
        float flatLen = glm::length(flat);
        // Given up to physics: steer by velocity, keep what gravity does to the vertical.
        engine::Vec3 v = body->velocity;
        engine::Vec3 dir = flatLen > 1e-4f ? flat / flatLen : engine::Vec3(0);
        body->velocity = engine::Vec3(dir.x * speed_, v.y, dir.z * speed_);
        body->MoveRotation(Turned(toTarget, dt));
        return;
    }
    float step = speed_ * dt;
    // A standing car doesn't turn either, because position and rotation are set together below.
    if (step <= 0) return;
    float len = glm::length(toTarget);
    if (len < 1e-4f) return;
    // Capping the step at the remaining length stops the car from overshooting the point. The move
    // includes height, so the car follows a sloping path, while Turned looks only at the
    // ground-plane direction.
    transform().SetPositionAndRotation(pos + toTarget * (std::min(step, len) / len), Turned(toTarget, dt));
}

}  // namespace kits
