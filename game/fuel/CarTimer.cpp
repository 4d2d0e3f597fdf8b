/*
 * Runs a car's waiting countdown, its fill bar and its removal at the road's end. timer() starts
 * timerwait(), which lowers time once a second; stoptimer() halts it but leaves time alone, so
 * resumewaiting() can go on from the seconds left. If the count runs out, ChangeDot is told
 * through TimerUp(), the deal is marked done and the loss is counted in the store.
 */
#include "game/fuel/CarTimer.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/fuel/ChangeDot.h"
#include "game/fuel/SpawnCar.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/shell/ByName.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

ENGINE_REGISTER(CarTimer);

void CarTimer::Bind(engine::TypeBuilder<CarTimer>& t) {
    t.field("Canvas", &CarTimer::Canvas).required();
    t.field("FillBar", &CarTimer::FillBar).required();
    t.field("time", &CarTimer::time);
    t.field("totaltime", &CarTimer::totaltime);
    t.field("driver", &CarTimer::driver).required();
    t.field("PetrolFiller", &CarTimer::PetrolFiller).required();
    t.field("BoxColider", &CarTimer::BoxColider).required();
    t.field("DealDone", &CarTimer::DealDone);
    t.field("GasStationStop", &CarTimer::GasStationStop);
    t.field("GasGap", &CarTimer::GasGap).required();
    t.field("GasCap", &CarTimer::GasCap).required();
    t.op("timer", &CarTimer::timer);
    t.op("CheckCar", &CarTimer::CheckCar);
    t.op("stoptimer", &CarTimer::stoptimer);
    t.op("manageGasCap", &CarTimer::manageGasCap);
}

void CarTimer::Awake() {
    if (!instance) instance = this;
}

void CarTimer::Start() {
    if (GasGap) GasGap->SetActive(false);
}

void CarTimer::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("EndPos")) return;
    // The end of the road: make room for the next car. Counted once even if the car touches a
    // second end volume before it is removed at the end of the frame.
    if (gameObject().IsDestroyPending()) return;
    // The count drops first, so this car is no longer in it when generateCar() runs.
    if (SpawnCar::instance) {
        SpawnCar::instance->ActiveCrs -= 1;
        SpawnCar::instance->generateCar();
    }
    engine::World::Current().Destroy(&gameObject());
}

void CarTimer::timer() {
    time = totaltime;
    StartRoutine(timerwait());
}

void CarTimer::CheckCar() {
    if (driver) ByName::SetBool(ByName::On(driver.get(), "InOutSystem"), "checkothercar", true);
}

engine::Routine CarTimer::timerwait() {
    // The bar is updated before each wait: with 90 s granted it first shows 89/90, and after the
    // 90th step it shows 0 for one more second before the customer gives up. A time of 0 skips the
    // loop and gives up at once.
    while (time > 0) {
        time -= 1;
        SetFill(totaltime > 0 ? time / totaltime : 0.0f);
        co_await engine::WaitForSeconds(1);
    }
    // The customer gives up.
    if (ChangeDot::Instance) ChangeDot::Instance->TimerUp();
    DealDone = true;
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
    if (Canvas) Canvas->SetActive(false);
    auto& store = engine::World::Current().store();
    // Continues from the stored number, so the event below carries the running total, not 1 per
    // car.
    int unserved = store.GetInt(PrefsConstants::Total_Cars_Without_Served) + 1;
    store.SetInt(PrefsConstants::Total_Cars_Without_Served, unserved);
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::car_customer_left,
                             {{EventParameter::Without_Served_Cars_Count, std::to_string(unserved)}});
}

void CarTimer::stoptimer() {
    // time keeps its value here; only the bar goes back to full, below.
    StopAllRoutines();
    if (Canvas) Canvas->SetActive(false);
    if (ChangeDot::Instance && ChangeDot::Instance->RayCastHitTransform)
        ChangeDot::Instance->RayCastHitTransform->SetActive(false);
    SetFill(1);
}

void CarTimer::resumewaiting() {
    // Ends any countdown still running, since two at once would take two seconds off per second.
    StopAllRoutines();
    SetFill(totaltime > 0 ? time / totaltime : 0.0f);
    StartRoutine(timerwait());
}

void CarTimer::manageGasCap(bool status) {
    if (GasCap) GasCap->SetActive(status);
    if (GasGap) GasGap->SetActive(!status);
}

void CarTimer::SetFill(float amount) {
    if (!FillBar) return;
    if (auto* image = FillBar->GetComponent<engine::Image>()) image->fillAmount = amount;
}

}  // namespace roadside
