#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;
class PhysicsWorld;
class Rigidbody;
struct VehicleState;

// A car on wheels: the simulated Rigidbody of its object becomes the chassis of a raycast
// vehicle, each wheel a ray down from its mounting point with a spring and damper, rolling
// and side friction against whatever solid it stands on. The chassis itself only touches
// the world where its colliders do, so a car on its wheels never rubs the road.
//
// Axes are the car's own: forward is -Z, right +X, and each wheel hangs along -Y from
// `position` (the car's local space). While the body is kinematic (parked, held by the
// scene) the wheels do nothing and the car stays where its transform puts it.
//
// Inputs are set with Move and hold until the next Move; the physics steps apply them.
class WheelVehicle final : public Component {
  public:
    struct Wheel {
        Vec3 position{0, 0, 0};  // mounting point, car space
        float radius = 0.34f;
        bool steered = false;
        bool powered = false;
        bool handbrake = false;  // the hand brake holds this wheel
        // A model that follows the wheel: moved with the suspension, turned with the
        // steering and spun with the rolling. Its own rest rotation is kept underneath.
        Ref<Transform> visual;

        static void Bind(RecordBuilder<Wheel>& r);
    };

    std::vector<Wheel> wheels;
    float suspensionRestLength = 0.3f;   // metres
    float maxSuspensionTravel = 0.25f;   // metres
    float suspensionStiffness = 30.0f;   // spring force per metre, per kilogram of car
    float suspensionCompression = 2.4f;  // damping while compressing, per kilogram
    float suspensionRelaxation = 3.2f;   // damping while extending, per kilogram
    float frictionSlip = 2.5f;           // grip: side force limit over load
    float rollInfluence = 0.1f;          // how much cornering forces roll the body (0: none)
    float maxEngineForce = 5000.0f;      // newtons at full throttle, over the powered wheels
    float maxReverseForce = 2500.0f;
    float maxBrakeForce = 12000.0f;  // newtons at full brake, over all wheels
    float maxSteerAngle = 32.0f;     // degrees either way

    WheelVehicle();
    ~WheelVehicle() override;

    static void Bind(TypeBuilder<WheelVehicle>& t);
    void OnEnable() override;
    void OnDisable() override;

    // steering -1 (full left) .. 1 (full right); acceleration 0..1; footbrake -1..0 brakes
    // while rolling forward and backs the car up once it stands; handbrake 0..1.
    void Move(float steering, float acceleration, float footbrake, float handbrake);

    // Speed along the car's forward axis, metres per second (negative backing up).
    float ForwardSpeed() const;
    int WheelsOnGround() const;
    bool WheelOnGround(int index) const;
    // The last inputs, as applied.
    float steerAngle() const { return steerAngle_; }  // degrees, + right
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    size_t index_ = 0;
    std::unique_ptr<VehicleState> state_;
    float steerAngle_ = 0;
    float throttle_ = 0;  // -1..1 along forward (negative: reverse)
    float brake_ = 0;     // 0..1
    float handbrake_ = 0;
};

}  // namespace engine
