/*
 * Lets go of the customer car at the pump, whether its customer was served or ran out of patience.
 * TimerUp and the fuel booking both start carinwait, while carstaytimefinish starts carTimewait.
 * Either routine frees the driver after two seconds and the body a second later, then marks
 * DealDone so the car can't be filled again. Both work on the car GasStationStop holds when they
 * begin, and keep their own reference to it across the waits.
 */
#include "game/fuel/ChangeDot.h"
#include "game/fuel/ChangeDotHelpers.h"

// The interaction controller's part in the customer cars at the pump.

namespace roadside {

using namespace changedot;

// --- customer cars -------------------------------------------------------------------------------

engine::GameObject* ChangeDot::CurrentCar() const {
    return GasStationStop::instance ? GasStationStop::instance->currentcarin.get() : nullptr;
}

// Null when there is no stop, no car in it, or a car without a CarTimer, so callers test the
// result before use.
CarTimer* ChangeDot::CurrentCarTimer() const {
    engine::GameObject* car = CurrentCar();
    return car ? car->GetComponent<CarTimer>() : nullptr;
}

void ChangeDot::SetCarHold(engine::GameObject& car, bool hold) {
    if (auto* driver = car.GetComponentInChildren<kits::PathFollower>(true)) driver->hold = hold;
}

void ChangeDot::SetCarKinematic(engine::GameObject& car, bool kinematic) {
    if (auto* body = car.GetComponent<engine::Rigidbody>()) body->isKinematic = kinematic;
}

// The component and its field are reached by string, so renaming either one would not be caught by
// the compiler.
void ChangeDot::SetDriverOut(engine::GameObject& car, bool out) {
    ByName::SetBool(ByName::On(&car, "InOutSystem", true), "checkothercar", out);
}

// The penalty is taken at once here; on the carstaytimefinish path carTimewait takes it at its
// end.
void ChangeDot::TimerUp() {
    Store().SetInt(PrefsConstants::Total_RP, Store().GetInt(PrefsConstants::Total_RP) - UnservedRpPenalty);
    if (engine::GameObject* car = CurrentCar()) SetDriverOut(*car, false);
    StartRoutine(carinwait());
}

void ChangeDot::carstaytimefinish() {
    // While the nozzle is in the car, the end of the wait is ignored, so a customer being filled
    // is not sent off.
    if (CheckTimerFilling) return;
    CarTimer* timer = CurrentCarTimer();
    if (!timer) return;
    timer->stoptimer();
    if (timer->driver)
        ByName::SetBool(ByName::On(timer->driver.get(), "InOutSystem"), "checkothercar", false);
    StartRoutine(carTimewait());
}

engine::Routine ChangeDot::carinwait() {
    // The car that was served; a car arriving meanwhile is not released in its place.
    engine::Ref<engine::GameObject> car = CurrentCar();
    if (CarTimer* timer = car ? car->GetComponent<CarTimer>() : nullptr)
        if (timer->FillBar)
            if (auto* bar = timer->FillBar->GetComponent<engine::Image>())
                engine::tween::Fill(*bar, 1.0f, 0.1f);
    co_await engine::WaitForSeconds(2);
    // Tested again after each wait, so a reference that has become empty is skipped.
    if (car) SetCarHold(*car, false);
    co_await engine::WaitForSeconds(1);
    // The stop collider goes only at three seconds, one second after the driver's hold was
    // released.
    if (GasStationStop::instance) Show(GasStationStop::instance->StopCollider, false);
    if (GamePlayHandler::instance) GamePlayHandler::instance->carstogo();
    if (car) {
        SetCarKinematic(*car, false);
        if (CarTimer* timer = car->GetComponent<CarTimer>()) timer->DealDone = true;
    }
}

engine::Routine ChangeDot::carTimewait() {
    engine::Ref<engine::GameObject> car = CurrentCar();
    co_await engine::WaitForSeconds(2);
    if (car) SetCarHold(*car, false);
    co_await engine::WaitForSeconds(1);
    if (GamePlayHandler::instance) GamePlayHandler::instance->carstogo();
    if (car) {
        SetCarKinematic(*car, false);
        // The customer has gone: the leaving car can no longer be filled and paid for.
        if (CarTimer* timer = car->GetComponent<CarTimer>()) timer->DealDone = true;
        // The filler is the car's first child, the same object AbandonFilling switches back on.
        if (engine::GameObject* filler = FirstChild(car.get())) filler->SetActive(false);
    }
    if (GasStationStop::instance) Show(GasStationStop::instance->StopCollider, false);
    Store().SetInt(PrefsConstants::Total_RP, Store().GetInt(PrefsConstants::Total_RP) - UnservedRpPenalty);
}

}  // namespace roadside
