#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class WheelVehicle;
}  // namespace engine

namespace kits {

class WaypointPath;

// The AI driver of a car on wheels (engine::WheelVehicle on the same object). Following its
// route it steers for the next waypoint, slows before tight turns and anything solid ahead,
// and brakes to a stop at the route's last point; held, it keeps the brakes on. Driving goes
// through the wheels only (throttle, brakes, steering), so the car stays a solid body that
// other cars, the player and the world push against. While the car's body is kinematic (parked
// by the scene) the driver waits.
class CarAIDriver : public engine::Component {
  public:
    engine::Ref<WaypointPath> route;
    // Route following (true) or held (false).
    bool followRoute = true;
    // The waypoint the car is heading for; past the last one once the route is done.
    int currentWaypoint = 0;
    float cruiseSpeed = 8.0f;   // m/s on the straight
    float cornerSpeed = 3.0f;   // m/s through a right-angle turn
    float deceleration = 4.0f;  // m/s^2 the driver plans its braking with
    float arriveRadius = 2.0f;  // a waypoint counts as passed within this (ground plane)
    // Obstacle sensing: a ray from `sensorOrigin` (car space) along the car's forward.
    engine::Vec3 sensorOrigin{0.0f, 0.6f, -2.3f};
    float sensorLength = 10.0f;
    float stopDistance = 2.0f;
    int obstacleMask = -1;

    static void Bind(engine::TypeBuilder<CarAIDriver>& t);

    void FixedUpdate() override;

    void FollowWaypoints();
    void Hold();
    // A new route, driven from its first point.
    void SetRoute(WaypointPath* path);

    bool finished() const;
    // The speed the driver aimed for in the last step.
    float targetSpeed() const { return targetSpeed_; }

  private:
    engine::WheelVehicle* Vehicle();
    float PlannedSpeed(const engine::Vec3& pos, const engine::Vec3& fwd) const;
    float SenseObstacle() const;

    engine::Ref<engine::WheelVehicle> vehicle_;
    float targetSpeed_ = 0;
};

}  // namespace kits
