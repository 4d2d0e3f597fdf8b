#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// What both kinds of customer driver (`InOutSystem` at the pump, `PlayerInOut` at a parking
// spot) do alike: follow the service flag out of the car and back in, and the door and seat
// operations their animation clips call through events. Each driver registers these fields and
// operations under its own type name (BindDriver) and adds what happens once it is outside.
class CarDoorDriver : public engine::Component {
  public:
    static constexpr float GetOutDelay = 2.0f;       // seconds seated before "GetOut"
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
    // True while the driver is wanted out of the car, false once it should get back in.
    bool checkothercar = false;
    // A get-out has begun and its get-in has not.
    bool checkupdate = false;
    // Outside mode (out of the car) rather than seat mode (held at the seat).
    bool checkopendoor = false;

    void OnEnable() override;

    // Animation events of the get-out and get-in clips.
    void DoorOpen();
    void CloseDoor();
    void DoorOpenAgain();
    void DoorCloseAgain();
    void Siting();

    engine::Routine GetOutRoutine();
    engine::Routine GetInRoutine();

  protected:
    // Registers the shared fields (in `T`'s field order: the door, its two rotations, the
    // controller, the two points, then the three flags) and operations under `T`.
    template <class T>
    static void BindDriver(engine::TypeBuilder<T>& t);

    // Starts the get-out routine when the flag rises and the get-in routine when it falls;
    // called first thing in each driver's Update.
    void FollowServiceFlag();
    void SetTrigger(const char* name);
};

template <class T>
void CarDoorDriver::BindDriver(engine::TypeBuilder<T>& t) {
    // A member of this base is a member of `T` too; the builder takes `T`'s own.
    auto own = []<class M>(M CarDoorDriver::*member) -> M T::* { return member; };
    t.field("DoorLeft", own(&CarDoorDriver::DoorLeft)).required();
    t.field("Rotate", own(&CarDoorDriver::Rotate));
    t.field("CloseRotate", own(&CarDoorDriver::CloseRotate));
    t.field("Anim", own(&CarDoorDriver::Anim));
    t.field("CarOuterTransform", own(&CarDoorDriver::CarOuterTransform)).required();
    t.field("sitPoint", own(&CarDoorDriver::sitPoint)).required();
    t.field("checkothercar", own(&CarDoorDriver::checkothercar));
    t.field("checkupdate", own(&CarDoorDriver::checkupdate));
    t.field("checkopendoor", own(&CarDoorDriver::checkopendoor));
    t.op("DoorOpen", &CarDoorDriver::DoorOpen);
    t.op("CloseDoor", &CarDoorDriver::CloseDoor);
    t.op("DoorOpenAgain", &CarDoorDriver::DoorOpenAgain);
    t.op("DoorCloseAgain", &CarDoorDriver::DoorCloseAgain);
    t.op("Siting", &CarDoorDriver::Siting);
}

}  // namespace roadside
