/*
 * Sends customer cars into the scene, one in play per kind, and removes them again. Requests from
 * Start, SpawnCar and GenrateParkingCar all lead to a delayed ActivateCar, which checks each
 * kind's unlock flag and active count before Send copies a random template. RemoveCar closes the
 * loop: it lowers the count, asks for the next car and destroys the old one. Awake must filter the
 * template lists first, because Send uses their entries without checking them.
 */
#include "game/business/ParkingCarSpwanHnadler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelVehicle.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "game/business/CarParkingHandler.h"
#include "game/business/ParkingPointHandler.h"
#include "game/business/ParkingPointHandler2.h"
#include "game/business/PlayerAgentHandler.h"
#include "game/shell/PrefsConstants.h"
#include "kits/cardriver/CarAIDriver.h"
#include "kits/traffic/PathFollower.h"

namespace roadside {

ENGINE_REGISTER(ParkingCarSpwanHnadler);

void ParkingCarSpwanHnadler::Bind(engine::TypeBuilder<ParkingCarSpwanHnadler>& t) {
    t.field("ParkingCars", &ParkingCarSpwanHnadler::ParkingCars);
    t.field("ShopParkingCars", &ParkingCarSpwanHnadler::ShopParkingCars);
    t.field("CarSpwanPOs", &ParkingCarSpwanHnadler::CarSpwanPOs).required();
    t.field("carSpawnPos2", &ParkingCarSpwanHnadler::carSpawnPos2).required();
    t.field("Parkingcar", &ParkingCarSpwanHnadler::Parkingcar);
    t.field("ShopParkingcar", &ParkingCarSpwanHnadler::ShopParkingcar);
    t.field("ResturentActiveCar", &ParkingCarSpwanHnadler::ResturentActiveCar);
    t.field("ShopActiveCars", &ParkingCarSpwanHnadler::ShopActiveCars);
    t.op("SpawnCar", &ParkingCarSpwanHnadler::SpawnCar);
    t.op("GenrateParkingCar", &ParkingCarSpwanHnadler::GenrateParkingCar);
    t.op("ActivateCar", &ParkingCarSpwanHnadler::ActivateCar);
    t.op("DeactivateCar", &ParkingCarSpwanHnadler::DeactivateCar);
    t.op("Activate", &ParkingCarSpwanHnadler::Activate);
}

void ParkingCarSpwanHnadler::Awake() {
    instance = this;
    // Both lists are filtered before any car can be requested from Start.
    CheckTemplates(ParkingCars, "ParkingCars");
    CheckTemplates(ShopParkingCars, "ShopParkingCars");
}

// Rebuilds the list in place, in its old order, with only the templates that have all the parts a
// customer car needs. The tests run from the template itself to its parts, so the first thing
// missing is the one logged and a null template is not looked into.
void ParkingCarSpwanHnadler::CheckTemplates(std::vector<engine::Ref<engine::GameObject>>& templates,
                                            const char* field) {
    std::vector<engine::Ref<engine::GameObject>> usable;
    for (size_t i = 0; i < templates.size(); ++i) {
        engine::GameObject* car = templates[i].get();
        std::string missing;
        if (!car)
            missing = "no template";
        else if (!car->GetComponent<CarParkingHandler>())
            missing = "no CarParkingHandler";
        else if (!car->GetComponent<kits::CarAIDriver>())
            missing = "no CarAIDriver (its driver)";
        else if (!car->GetComponent<engine::WheelVehicle>())
            missing = "no WheelVehicle";
        else if (!car->GetComponent<engine::Rigidbody>())
            missing = "no Rigidbody";
        else if (!car->GetComponent<CarParkingHandler>()->Driver)
            missing = "CarParkingHandler.Driver is unset";
        if (missing.empty()) {
            usable.push_back(templates[i]);
            continue;
        }
        // The index logged is the position in the list as authored, before unusable entries are
        // dropped.
        engine::Log::Error(gameObject().Path() + ": ParkingCarSpwanHnadler." + field + "[" +
                           std::to_string(i) + "] " + (car ? "(" + car->name + ") " : "") + "has " + missing +
                           "; that car is never sent");
    }
    templates = std::move(usable);
}

void ParkingCarSpwanHnadler::Start() {
    // Without this stored flag no car is scheduled at start, and the first one waits for a call to
    // SpawnCar or GenrateParkingCar.
    if (world().store().GetInt(PrefsConstants::GAME_STARTINGANIMATION) == 1)
        Invoke("ActivateCar", SpawnDelay);
}

void ParkingCarSpwanHnadler::SpawnCar() {
    Invoke("ActivateCar", SpawnDelay);
}

// Only a request: when it comes due, ActivateCar sends nothing for a kind that still has a car in
// play. A car that has just parked still counts, so its own kind waits until RemoveCar.
void ParkingCarSpwanHnadler::GenrateParkingCar() {
    Invoke("ActivateCar", NextCarDelay);
    engine::Log::Info("Active  Car Count : " + std::to_string(ResturentActiveCar));
}

// Returns null when the list is empty or the spawn point is unset, and the caller then leaves its
// count alone.
engine::GameObject* ParkingCarSpwanHnadler::Send(
    const std::vector<engine::Ref<engine::GameObject>>& templates, const engine::Ref<engine::Transform>& at) {
    if (templates.empty() || !at) return nullptr;
    // The upper bound is exclusive: three templates give index 0, 1 or 2.
    const engine::GameObject& original =
        *templates[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(templates.size())))];
    engine::GameObject* car = world().Instantiate(original, at->position(), at->rotation());
    // The traffic kit's follower on the template carries the route settings; the copy takes
    // them over as they stand now.
    auto* from = original.GetComponent<kits::PathFollower>();
    auto* to = car->GetComponent<kits::PathFollower>();
    if (from && to) to->CopyRouteFrom(*from);
    // Needed when the template is kept inactive, and done after the route settings are copied so
    // that the car does not set out without them.
    car->SetActive(true);
    if (auto* customer = car->GetComponentInChildren<PlayerAgentHandler>(true)) customer->Reset();
    return car;
}

// Treats the two kinds independently, so one call may send no car, one or two. With both modes
// unlocked, one restaurant car active and no shop car, only a shop car is sent. The count test
// also makes surplus requests harmless.
void ParkingCarSpwanHnadler::ActivateCar() {
    auto& store = world().store();
    if (store.GetInt(PrefsConstants::Resturant_Mode_Unlock) == 1 && ResturentActiveCar <= 0) {
        if (engine::GameObject* car = Send(ParkingCars, CarSpwanPOs)) {
            Parkingcar = car;
            // ParkingBay::Enter turns cars away while this flag is set, so it is cleared for the
            // car now on its way.
            if (ParkingPointHandler::insatnce) ParkingPointHandler::insatnce->isParking = false;
            // Raised only after a car was really created; otherwise a failed Send would block this
            // kind from then on.
            ResturentActiveCar += 1;
        }
    }
    if (store.GetInt(PrefsConstants::Shop_Mode_Unlock) == 1 && ShopActiveCars <= 0) {
        if (engine::GameObject* car = Send(ShopParkingCars, carSpawnPos2)) {
            ShopParkingcar = car;
            if (ParkingPointHandler2::insatnce) ParkingPointHandler2::insatnce->isParking = false;
            ShopActiveCars += 1;
        }
    }
}

// Hides the latest car of each kind without touching the counts, so the cars still count as in
// play and no replacements are sent. Activate brings the same cars back.
void ParkingCarSpwanHnadler::DeactivateCar() {
    if (Parkingcar) Parkingcar->SetActive(false);
    if (ShopParkingcar) ShopParkingcar->SetActive(false);
}

void ParkingCarSpwanHnadler::Activate() {
    if (Parkingcar) Parkingcar->SetActive(true);
    if (ShopParkingcar) ShopParkingcar->SetActive(true);
}

// The caller must pass the right kind in `shop`, since it decides which count goes down.
void ParkingCarSpwanHnadler::RemoveCar(engine::GameObject& car, bool shop) {
    // The same car can be reported more than once, by the end trigger and by its collision
    // counter. Only the first report may lower the count; a second would take it from 0 to -1.
    if (!car.activeInHierarchy() || car.IsDestroyPending()) return;
    // Takes effect at once, so the test above already turns away a further report for this car.
    car.SetActive(false);
    // This is what makes room for the next car: the count drops from 1 to 0 and passes
    // ActivateCar's test.
    if (shop)
        ShopActiveCars -= 1;
    else
        ResturentActiveCar -= 1;
    GenrateParkingCar();
    // Gone for good: a removed copy would otherwise stay in the scene, switched off, for the
    // rest of the shift.
    world().Destroy(&car);
}

}  // namespace roadside
