#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
}  // namespace engine

namespace roadside {

// The driver of a fuel customer's car: opens the door and steps out while the car is served
// at the pump, waits beside it, and gets back in once the service is over. The fuel flows
// only flip `checkothercar`; the driver's animation clips call the door and seat operations
// below through their events.
class InOutSystem : public engine::Component {
  public:
    // Taken at creation only when none is alive; nothing reads it.
    static inline engine::Ref<InOutSystem> instance;

    static constexpr float GetOutDelay = 2.0f;       // seconds seated before "GetOut"
    static constexpr float OutsideSpeed = 3.0f;      // units per second toward the standing point
    static constexpr float SeatSpeed = 1.0f;         // units per second toward the seat
    static constexpr float DoorOpenSeconds = 0.8f;   // DoorOpen, CloseDoor
    static constexpr float DoorAgainSeconds = 1.0f;  // DoorOpenAgain, DoorCloseAgain

    // The car's driver door, turned about its own hinge between these two local rotations.
    engine::Ref<engine::GameObject> DoorLeft;
    engine::Vec3 Rotate{0, 0, 0};
    engine::Vec3 CloseRotate{0, 0, 0};
    // The driver's own controller, taken from the character when enabled.
    engine::Ref<engine::Animator> Anim;
    // Where the driver stands beside the open door, and the seat inside.
    engine::Ref<engine::Transform> CarOuterTransform;
    engine::Ref<engine::Transform> sitPoint;
    // Set by the fuel flows: true while the car is held for service (driver out), false once
    // the service is over (driver back in).
    bool checkothercar = false;
    // A get-out has begun and its get-in has not.
    bool checkupdate = false;
    // Outside mode (held at the standing point) rather than seat mode (held at the seat).
    bool checkopendoor = false;

    static void Bind(engine::TypeBuilder<InOutSystem>& t);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Animation events of the get-out and get-in clips.
    void DoorOpen();
    void CloseDoor();
    void DoorOpenAgain();
    void DoorCloseAgain();
    void Siting();
    void outing();

    engine::Routine GetOutRoutine();
    engine::Routine GetInRoutine();

  private:
    void SetTrigger(const char* name);
};

}  // namespace roadside
