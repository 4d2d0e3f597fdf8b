/*
 * Moves a fuel customer's driver between seat and standing point while an animation sequence
 * plays. Other code flips checkothercar; Update compares it with checkupdate, so each change
 * starts one routine, which sets an animator trigger. The door operations then swing the door, and
 * the opening ones fire the next trigger when the swing completes. checkopendoor picks the point
 * Update holds the driver at: outing sets it and GetInRoutine clears it.
 */
#include "game/characters/InOutSystem.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/SeatMotion.h"

namespace roadside {

ENGINE_REGISTER(InOutSystem);

void InOutSystem::Bind(engine::TypeBuilder<InOutSystem>& t) {
    t.field("DoorLeft", &InOutSystem::DoorLeft).required();
    t.field("Rotate", &InOutSystem::Rotate);
    t.field("CloseRotate", &InOutSystem::CloseRotate);
    t.field("Anim", &InOutSystem::Anim);
    t.field("CarOuterTransform", &InOutSystem::CarOuterTransform).required();
    t.field("sitPoint", &InOutSystem::sitPoint).required();
    t.field("checkothercar", &InOutSystem::checkothercar);
    t.field("checkupdate", &InOutSystem::checkupdate);
    t.field("checkopendoor", &InOutSystem::checkopendoor);
    t.op("DoorOpen", &InOutSystem::DoorOpen);
    t.op("CloseDoor", &InOutSystem::CloseDoor);
    t.op("DoorOpenAgain", &InOutSystem::DoorOpenAgain);
    t.op("DoorCloseAgain", &InOutSystem::DoorCloseAgain);
    t.op("Siting", &InOutSystem::Siting);
    t.op("outing", &InOutSystem::outing);
}

void InOutSystem::Awake() {
    if (!instance) instance = this;
}

void InOutSystem::OnEnable() {
    if (!Anim) Anim = GetComponent<engine::Animator>();
}

void InOutSystem::Update() {
    // Reacts to the change only: setting checkupdate here stops the next frame from starting a
    // second routine.
    if (checkothercar && !checkupdate) {
        checkupdate = true;
        StartRoutine(GetOutRoutine());
    }
    if (!checkothercar && checkupdate) {
        // Back in the car the driver must not stand in anyone's way.
        if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->isTrigger = true;
        checkupdate = false;
        StartRoutine(GetInRoutine());
    }
    const float dt = engine::Time::deltaTime();
    // In a 0.02 second frame the driver covers at most 3 x 0.02 = 0.06 units outside, but only
    // 0.02 units toward the seat.
    if (checkopendoor) {
        if (CarOuterTransform) SeatMotion::Hold(transform(), *CarOuterTransform, OutsideSpeed, dt);
    } else if (sitPoint) {
        SeatMotion::Hold(transform(), *sitPoint, SeatSpeed, dt);
    }
}

engine::Routine InOutSystem::GetOutRoutine() {
    co_await engine::WaitForSeconds(GetOutDelay);
    SetTrigger("GetOut");
}

engine::Routine InOutSystem::GetInRoutine() {
    co_await engine::WaitForSeconds(0);
    // Called back to the pump in the meantime: the driver stays where it is.
    if (!checkothercar) checkopendoor = false;
    SetTrigger("OpenCarDoor");
}

void InOutSystem::DoorOpen() {
    // The door opens at full speed even while the game is paused, so the clip that waits for
    // it is never left hanging.
    SeatMotion::Swing(DoorLeft.get(), Rotate, DoorOpenSeconds, true)
        .OnComplete([self = engine::Ref<InOutSystem>(this)] {
            if (self) self->SetTrigger("DoorClose");
        })
        .SetLink(*this);
}

// This swing follows the game's time scale and fires no trigger at its end.
void InOutSystem::CloseDoor() {
    SeatMotion::Swing(DoorLeft.get(), CloseRotate, DoorOpenSeconds, false);
}

void InOutSystem::DoorOpenAgain() {
    SeatMotion::Swing(DoorLeft.get(), Rotate, DoorAgainSeconds, true)
        .OnComplete([self = engine::Ref<InOutSystem>(this)] {
            if (self) self->SetTrigger("GetInCar");
        })
        .SetLink(*this);
}

void InOutSystem::DoorCloseAgain() {
    SeatMotion::Swing(DoorLeft.get(), CloseRotate, DoorAgainSeconds, false);
}

void InOutSystem::Siting() {}

void InOutSystem::outing() {
    // An event arriving after the service has ended is dropped; otherwise it would send the driver
    // back to the standing point instead of the seat.
    if (!checkothercar) return;
    checkopendoor = true;
}

void InOutSystem::SetTrigger(const char* name) {
    // Without an animator the trigger is dropped, and the holding in Update goes on.
    if (Anim) Anim->SetTrigger(name);
}

}  // namespace roadside
