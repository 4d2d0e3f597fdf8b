#include "game/characters/CarDoorDriver.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/tween/Tweens.h"
#include "game/characters/SeatMotion.h"

namespace roadside {

void CarDoorDriver::OnEnable() {
    if (!Anim) Anim = GetComponent<engine::Animator>();
}

void CarDoorDriver::FollowServiceFlag() {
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
}

engine::Routine CarDoorDriver::GetOutRoutine() {
    co_await engine::WaitForSeconds(GetOutDelay);
    SetTrigger("GetOut");
}

engine::Routine CarDoorDriver::GetInRoutine() {
    co_await engine::WaitForSeconds(0);
    // Called back out in the meantime: the driver stays where it is.
    if (!checkothercar) checkopendoor = false;
    SetTrigger("OpenCarDoor");
}

void CarDoorDriver::DoorOpen() {
    // The door opens at full speed even while the game is paused, so the clip that waits for
    // it is never left hanging.
    SeatMotion::Swing(DoorLeft.get(), Rotate, DoorOpenSeconds, true)
        .OnComplete([self = engine::Ref<CarDoorDriver>(this)] {
            if (self) self->SetTrigger("DoorClose");
        })
        .SetLink(*this);
}

void CarDoorDriver::CloseDoor() {
    SeatMotion::Swing(DoorLeft.get(), CloseRotate, DoorOpenSeconds, false);
}

void CarDoorDriver::DoorOpenAgain() {
    SeatMotion::Swing(DoorLeft.get(), Rotate, DoorAgainSeconds, true)
        .OnComplete([self = engine::Ref<CarDoorDriver>(this)] {
            if (self) self->SetTrigger("GetInCar");
        })
        .SetLink(*this);
}

void CarDoorDriver::DoorCloseAgain() {
    SeatMotion::Swing(DoorLeft.get(), CloseRotate, DoorAgainSeconds, false);
}

void CarDoorDriver::Siting() {}

void CarDoorDriver::SetTrigger(const char* name) {
    if (Anim) Anim->SetTrigger(name);
}

}  // namespace roadside
