/*
 * Drives a car along a route by working out a steering value and a target speed in each physics
 * step and turning them into pedal inputs for the WheelVehicle. FixedUpdate moves the waypoint
 * index on, asks PlannedSpeed how fast the car may go, and picks throttle, foot brake or hand
 * brake. PlannedSpeed takes the lowest of several limits: the bends ahead, the end of the route
 * and what SenseObstacle finds. Waypoint distances and angles are measured flat, so height does
 * not count.
 */
#include "kits/cardriver/CarAIDriver.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelVehicle.h"
#include "kits/traffic/WaypointPath.h"

namespace kits {

ENGINE_REGISTER(CarAIDriver);

namespace {

engine::Vec3 Flat(const engine::Vec3& v) {
    return engine::Vec3(v.x, 0, v.z);
}

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(Flat(a - b));
}

// Degrees from `from` to `to` about +Y, positive turning right (clockwise seen from above).
float SignedTurn(const engine::Vec3& from, const engine::Vec3& to) {
    engine::Vec3 a = Flat(from), b = Flat(to);
    // Too short to have a direction, as with two route points in the same place; this counts as
    // straight on.
    if (glm::length(a) < 1e-4f || glm::length(b) < 1e-4f) return 0;
    a = glm::normalize(a);
    b = glm::normalize(b);
    const float cross = a.x * b.z - a.z * b.x;  // > 0: b lies to the right of a (y up, -z forward)
    const float dot = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    // Facing -z with the target towards +x, cross is 1 and dot is 0, which gives +90, a right
    // turn.
    return glm::degrees(std::atan2(cross, dot));
}

}  // namespace

void CarAIDriver::Bind(engine::TypeBuilder<CarAIDriver>& t) {
    t.field("route", &CarAIDriver::route);
    t.field("followRoute", &CarAIDriver::followRoute);
    t.field("currentWaypoint", &CarAIDriver::currentWaypoint);
    t.field("cruiseSpeed", &CarAIDriver::cruiseSpeed);
    t.field("cornerSpeed", &CarAIDriver::cornerSpeed);
    t.field("deceleration", &CarAIDriver::deceleration);
    t.field("arriveRadius", &CarAIDriver::arriveRadius);
    t.field("sensorOrigin", &CarAIDriver::sensorOrigin);
    t.field("sensorLength", &CarAIDriver::sensorLength);
    t.field("stopDistance", &CarAIDriver::stopDistance);
    t.field("obstacleMask", &CarAIDriver::obstacleMask);
    t.op("FollowWaypoints", &CarAIDriver::FollowWaypoints);
    t.op("Hold", &CarAIDriver::Hold);
}

void CarAIDriver::FollowWaypoints() {
    followRoute = true;
}

void CarAIDriver::Hold() {
    // The waypoint index is kept, so FollowWaypoints goes on from the same point.
    followRoute = false;
}

// Starts at the first point again but leaves followRoute as it was.
void CarAIDriver::SetRoute(WaypointPath* path) {
    route = path;
    currentWaypoint = 0;
}

bool CarAIDriver::finished() const {
    // False without a route; a route with no points counts as finished.
    return route && currentWaypoint >= route->Count();
}

engine::WheelVehicle* CarAIDriver::Vehicle() {
    // While none is found, the search is repeated at the next call.
    if (!vehicle_) vehicle_ = GetComponent<engine::WheelVehicle>();
    return vehicle_.get();
}

void CarAIDriver::FixedUpdate() {
    engine::WheelVehicle* car = Vehicle();
    if (!car) return;
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body || body->isKinematic) return;

    const engine::Vec3 pos = transform().position();
    const engine::Vec3 fwd = transform().rotation() * engine::Vec3(0, 0, -1);
    const int count = route ? route->Count() : 0;
    if (followRoute && count > 0) {
        // A loop, since several close points can lie within the radius in one step.
        while (currentWaypoint < count && FlatDistance(pos, route->Point(currentWaypoint)) < arriveRadius)
            ++currentWaypoint;
    }
    const float speed = car->ForwardSpeed();
    if (!followRoute || currentWaypoint >= count) {
        targetSpeed_ = 0;
        // Brakes on while rolling, then the hand brake holds it (the foot brake would back up).
        car->Move(0, 0, speed > 0.5f ? -1.0f : 0.0f, 1.0f);
        return;
    }

    const float turn = SignedTurn(fwd, route->Point(currentWaypoint) - pos);
    // With a maximum steering angle of 30, a target 15 degrees to the right gives 0.5. The floor
    // of 1 avoids dividing by zero.
    const float steer = std::clamp(turn / std::max(car->maxSteerAngle, 1.0f), -1.0f, 1.0f);
    targetSpeed_ = PlannedSpeed(pos, fwd);

    float accel = 0, foot = 0, hand = 0;
    // From 0.2 below the target to 0.4 above it neither branch applies, which keeps the car from
    // flipping between throttle and brake. At a target of 10, a speed of 9 gives a throttle of
    // 0.5.
    if (speed < targetSpeed_ - 0.2f) {
        accel = std::clamp((targetSpeed_ - speed) / 2.0f, 0.25f, 1.0f);
    } else if (speed > targetSpeed_ + 0.4f) {
        if (speed > 0.5f)
            foot = -std::clamp((speed - targetSpeed_) / 3.0f, 0.2f, 1.0f);
        else
            hand = 1;
    } else if (targetSpeed_ < 0.1f) {
        hand = 1;
    } else {
        accel = 0.1f;  // holding the speed against drag
    }
    car->Move(steer, accel, foot, hand);
}

// Needs a route and a currentWaypoint below its count; FixedUpdate returns earlier otherwise.
float CarAIDriver::PlannedSpeed(const engine::Vec3& pos, const engine::Vec3& fwd) const {
    const int count = route->Count();
    // The highest speed from which braking at `deceleration` still gets down to `limit` within
    // `distance`. With a deceleration of 4, a stop 8 units away allows the square root of 64,
    // which is 8.
    auto allowedAt = [&](float limit, float distance) {
        return std::sqrt(limit * limit + 2.0f * deceleration * std::max(distance, 0.0f));
    };
    float planned = cruiseSpeed;
    // Pointing well away from the next point: creep round.
    if (std::abs(SignedTurn(fwd, route->Point(currentWaypoint) - pos)) > 50.0f)
        planned = std::min(planned, cornerSpeed);

    // The turns at the next few points, and the stop at the end.
    engine::Vec3 prev = pos;
    float along = 0;
    for (int j = currentWaypoint; j < count; ++j) {
        const engine::Vec3 p = route->Point(j);
        along += FlatDistance(prev, p);
        if (j + 1 < count) {
            const float bend = std::abs(SignedTurn(p - prev, route->Point(j + 1) - p));
            if (bend > 25.0f) {
                // A bend of 25 degrees or less costs no speed, 57.5 gives the midpoint between
                // cruise and corner speed, and 90 or more gives corner speed.
                const float share = std::clamp((bend - 25.0f) / 65.0f, 0.0f, 1.0f);
                const float limit = cruiseSpeed + (cornerSpeed - cruiseSpeed) * share;
                // The radius comes off because the car turns to the next point as soon as it is
                // that close.
                planned = std::min(planned, allowedAt(limit, along - arriveRadius));
            }
        } else {
            // Only half the radius comes off, so the car is still rolling when it enters the
            // radius and the last point gets counted.
            planned = std::min(planned, allowedAt(0, along - arriveRadius * 0.5f));
        }
        if (along > 60.0f) break;
        prev = p;
    }

    const float obstacle = SenseObstacle();
    // Inside stopDistance the distance is clamped to 0, so the planned speed is 0.
    if (obstacle >= 0) planned = std::min(planned, allowedAt(0, obstacle - stopDistance));
    return planned;
}

// Returns -1 when nothing is in the way; 0 is a real distance. The first hit that is not part of
// the car decides, so the order of the hits matters.
float CarAIDriver::SenseObstacle() const {
    if (!engine::World::HasCurrent()) return -1;
    const engine::Vec3 origin = transform().TransformPoint(sensorOrigin);
    const engine::Vec3 dir = transform().rotation() * engine::Vec3(0, 0, -1);
    auto hits = engine::World::Current().physics().RaycastAll(origin, dir, sensorLength,
                                                              static_cast<unsigned>(obstacleMask),
                                                              engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& h : hits) {
        if (!h.collider) continue;
        const engine::Transform& t = h.collider->transform();
        // Its own body and anything riding on it (the driver) never block it.
        if (&t == &transform() || t.IsChildOf(&transform())) continue;
        return h.distance;
    }
    return -1;
}

}  // namespace kits
