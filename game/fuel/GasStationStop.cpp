/*
 * Turns a car entering the pump's trigger into the customer being served. OnTriggerEnter filters
 * by tag and TakeIn does the rest: it announces the arrival, asks SpawnCar for another car, holds
 * this one in place and draws its amount. The GasStationStop flag on the car's own CarTimer is
 * tested first and set last, so repeated trigger reports from one car are ignored.
 */
#include "game/fuel/GasStationStop.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Store.h"
#include "game/fuel/CarTimer.h"
#include "game/fuel/ChangeDot.h"
#include "game/fuel/SpawnCar.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/shell/PrefsConstants.h"
#include "kits/hudnav/NavigationMarker.h"
#include "kits/traffic/PathFollower.h"

namespace roadside {

ENGINE_REGISTER(GasStationStop);

void GasStationStop::Bind(engine::TypeBuilder<GasStationStop>& t) {
    t.field("currentcarin", &GasStationStop::currentcarin);
    t.field("CarArriveText", &GasStationStop::CarArriveText).required();
    t.field("StopCollider", &GasStationStop::StopCollider).required();
}

void GasStationStop::Awake() {
    if (!instance) instance = this;
}

void GasStationStop::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Car")) return;
    TakeIn(other.gameObject());
}

bool GasStationStop::TakeIn(engine::GameObject& car) {
    auto* ct = car.GetComponent<CarTimer>();
    if (!ct || ct->DealDone || ct->GasStationStop) return false;

    // The player is guided to the nozzle.
    if (ChangeDot::Instance) {
        if (ChangeDot::Instance->FirstPatrolHandle)
            if (auto* marker = ChangeDot::Instance->FirstPatrolHandle->GetComponent<kits::NavigationMarker>())
                marker->SetEnabled(true);
        ChangeDot::Instance->CheckTimerFilling = false;
    }
    if (CarArriveText) CarArriveText->SetActive(true);
    StartRoutine(CarText());
    // The arriving car still counts in ActiveCrs if it was spawned: with 1 alive the spawn rule
    // can allow a second, with 2 it refuses.
    if (SpawnCar::instance) SpawnCar::instance->generateCar();

    currentcarin = &car;
    ct->CheckCar();

    // During the first task cars wait without limit.
    if (engine::World::Current().store().GetInt(PrefsConstants::Patrol_Task) == 1) {
        // At any other Patrol_Task value the timer is not started here, yet the car is held all
        // the same.
        ct->SetEnabled(true);
        if (ct->Canvas) ct->Canvas->SetActive(true);
        ct->timer();
    }

    if (auto* body = car.GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (auto* driver = car.GetComponentInChildren<kits::PathFollower>(true)) driver->hold = true;

    // Chosen by position: whatever is the car's first child gets switched on, so the child order
    // in the car templates matters.
    if (car.transform().childCount() > 0) car.transform().GetChild(0)->gameObject().SetActive(true);
    if (StopCollider) StopCollider->SetActive(true);

    if (GamePlayHandler::instance) {
        // Range leaves out its upper bound, hence the + 1: Range(10, 20) yields 10 to 19.
        int amount = engine::World::Current().random().Range(MinAmount, MaxAmount + 1);
        GamePlayHandler::instance->patrolvalue = amount;
        GamePlayHandler::instance->fillingpatrolvalue = amount;
        GamePlayHandler::instance->metervalue();
    }

    ct->GasStationStop = true;
    return true;
}

engine::Routine GasStationStop::CarText() {
    co_await engine::WaitForSeconds(ArriveTextSeconds);
    if (CarArriveText) CarArriveText->SetActive(false);
}

}  // namespace roadside
