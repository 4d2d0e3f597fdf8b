#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace kits {

class WaypointPath;

// Drives one car of the traffic kit along a WaypointPath.
//
// The car heads for point `currentTarget`, and on reaching it moves on to the next point, up
// to `finishPosition` (-1: the last point of the path). At the finish it takes
// `nextFinishPosition` as its new finish when one is set (>= 0), so a route can be given in
// two legs; otherwise it stops there and reports `finished`.
//
// While `hold` is set the car brakes to a stop where it is. It also slows down and stops behind
// anything solid in front of it (a barrier collider, another car) found by a forward ray cast
// from its nose, and moves on once the way is clear. Trigger volumes never block.
//
// Moving: without a rigid body, or with a kinematic one, the follower moves the transform
// itself each physics step. With a non-kinematic body the car belongs to the physics world:
// the follower only steers it by setting the body's horizontal velocity and leaves gravity and
// collisions to the simulation.
class PathFollower : public engine::Component {
  public:
    engine::Ref<WaypointPath> path;
    // Cruising speed in metres per second.
    float speed = 8.0f;
    float acceleration = 4.0f;  // m/s^2 when speeding up
    float braking = 12.0f;      // m/s^2 when slowing down for the hold, a blocker or the finish
    // Point indices, as described above.
    int currentTarget = 0;
    int finishPosition = -1;
    int nextFinishPosition = -1;
    // Set: brake and stay put.
    bool hold = false;
    // A point counts as reached within this distance (ground plane).
    float arriveRadius = 0.75f;
    // Turning rate towards the next point, degrees per second.
    float turnSpeed = 120.0f;

    // Obstacle sensing: a ray from `sensorOrigin` (local to the car) along the car's forward,
    // `sensorLength` long, against solid colliders of `obstacleMask` that are not part of the
    // car itself. The car keeps `stopDistance` metres between its sensor and what it hits.
    engine::Vec3 sensorOrigin{0.0f, 0.5f, -2.0f};
    float sensorLength = 8.0f;
    float stopDistance = 1.5f;
    int obstacleMask = -1;

    static void Bind(engine::TypeBuilder<PathFollower>& t);

    void FixedUpdate() override;

    // Takes the route of `other` (the spawner's reference car): its path, finish position,
    // next finish position and current target point.
    void CopyRouteFrom(const PathFollower& other);

    // Where the car is heading now; its own position when it has no path.
    engine::Vec3 TargetPoint() const;
    // The last point of the drive has been reached.
    bool finished() const { return finished_; }
    // Something solid is within the sensor's reach (the car is slowing or stopped for it).
    bool blocked() const { return blocked_; }
    float currentSpeed() const { return speed_; }
    // Distance to the nearest solid thing ahead within the sensor, or a negative value.
    float SenseObstacle() const;

  private:
    int FinishIndex() const;
    float DesiredSpeed(float obstacleDistance) const;
    // The car's rotation after turning towards `toTarget` for `dt` seconds.
    engine::Quat Turned(const engine::Vec3& toTarget, float dt) const;

    float speed_ = 0.0f;
    bool finished_ = false;
    bool blocked_ = false;
};

}  // namespace kits
