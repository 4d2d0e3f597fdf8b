#pragma once

// The Bullet side of a WheelVehicle. Physics sources only.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Rigidbody;

struct VehicleState {
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;
    // What the vehicle was built on; a new body or a moved centre of mass means a rebuild.
    const btRigidBody* chassis = nullptr;
    Vec3 centerOfMass{0, 0, 0};
    size_t wheelCount = 0;
    bool inWorld = false;
    // Each wheel model's own rotation, under the steering and rolling.
    std::vector<Quat> visualRest;
    std::vector<bool> visualRestKnown;
};

}  // namespace engine
