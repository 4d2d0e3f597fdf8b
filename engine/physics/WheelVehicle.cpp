/*
 * Turns driver input into the steering angle, throttle and brake values that a wheeled vehicle
 * holds between calls, and answers queries about its speed and wheel contact. Enabling registers
 * the component with the physics world; disabling and destruction go through the stored world
 * pointer. Contact queries read the Bullet vehicle in the shared state, which may not exist yet.
 */
#include "engine/physics/WheelVehicle.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleState.h"

namespace engine {

void WheelVehicle::Wheel::Bind(RecordBuilder<Wheel>& r) {
    r.field("position", &Wheel::position);
    r.field("radius", &Wheel::radius);
    r.field("steered", &Wheel::steered);
    r.field("powered", &Wheel::powered);
    r.field("handbrake", &Wheel::handbrake);
    r.field("visual", &Wheel::visual);
}

WheelVehicle::WheelVehicle() = default;

WheelVehicle::~WheelVehicle() {
    if (world_) world_->Release(*this);
}

void WheelVehicle::Bind(TypeBuilder<WheelVehicle>& t) {
    t.field("wheels", &WheelVehicle::wheels);
    t.field("suspensionRestLength", &WheelVehicle::suspensionRestLength);
    t.field("maxSuspensionTravel", &WheelVehicle::maxSuspensionTravel);
    t.field("suspensionStiffness", &WheelVehicle::suspensionStiffness);
    t.field("suspensionCompression", &WheelVehicle::suspensionCompression);
    t.field("suspensionRelaxation", &WheelVehicle::suspensionRelaxation);
    t.field("frictionSlip", &WheelVehicle::frictionSlip);
    t.field("rollInfluence", &WheelVehicle::rollInfluence);
    t.field("maxEngineForce", &WheelVehicle::maxEngineForce);
    t.field("maxReverseForce", &WheelVehicle::maxReverseForce);
    t.field("maxBrakeForce", &WheelVehicle::maxBrakeForce);
    t.field("maxSteerAngle", &WheelVehicle::maxSteerAngle);
}
ENGINE_REGISTER(WheelVehicle);

void WheelVehicle::OnEnable() {
    world().physics().Register(*this);
}

void WheelVehicle::OnDisable() {
    // Uses the stored pointer rather than world(), so nothing happens while no physics world holds
    // this vehicle.
    if (world_) world_->Unregister(*this);
}

void WheelVehicle::Move(float steering, float acceleration, float footbrake, float handbrake) {
    steering = std::clamp(steering, -1.0f, 1.0f);
    acceleration = std::clamp(acceleration, 0.0f, 1.0f);
    // Flips the pedal to a positive amount: -0.6 becomes 0.6, and positive input counts as no
    // braking.
    const float foot = -std::clamp(footbrake, -1.0f, 0.0f);
    steerAngle_ = steering * maxSteerAngle;
    throttle_ = acceleration;
    brake_ = 0;
    // At 10 m/s a footbrake of -1 sets the brake to 1; at 0.3 m/s it sets the throttle to -1
    // instead, unless the accelerator is pressed, which then wins.
    if (foot > 0) {
        // The foot brake slows a car rolling forward and backs up a standing one.
        if (ForwardSpeed() > 0.5f)
            brake_ = foot;
        else if (acceleration <= 0)
            throttle_ = -foot;
    }
    handbrake_ = std::clamp(handbrake, 0.0f, 1.0f);
}

float WheelVehicle::ForwardSpeed() const {
    const Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) return 0;
    // Projects world velocity onto the car's -Z axis, so sideways sliding adds nothing.
    return glm::dot(rb->velocity, transform().rotation() * Vec3(0, 0, -1));
}

bool WheelVehicle::WheelOnGround(int index) const {
    // The index is checked against the built vehicle, whose wheel count can differ from the public
    // list.
    if (!state_ || !state_->vehicle || index < 0 || index >= state_->vehicle->getNumWheels()) return false;
    return state_->vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

int WheelVehicle::WheelsOnGround() const {
    int n = 0;
    // Wheels in the list that the Bullet vehicle lacks count as off the ground.
    for (int i = 0; i < static_cast<int>(wheels.size()); ++i) n += WheelOnGround(i) ? 1 : 0;
    return n;
}

}  // namespace engine
