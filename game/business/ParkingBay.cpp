/*
 * Holds the steps of a parking bay's cycle as static functions working on the flag and car
 * reference the bay component passes in. Enter takes a car, raises the shared count of taken bays
 * and schedules Driver; later steps show and hide the cash point, send the car on and lower the
 * count. Timed calls go to the bay component by name, so it must offer operations called "Driver"
 * and "DisActiveMsg".
 */
#include "game/business/ParkingBay.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/business/CarParkingHandler.h"
#include "game/business/ParkingCarSpwanHnadler.h"
#include "game/business/ParkingPositionHandler.h"
#include "game/characters/PlayerInOut.h"
#include "game/gameplay/UIManager.h"
#include "kits/cardriver/CarAIDriver.h"

namespace roadside {

namespace {
// Prefers the cash point recorded by the car's handler and falls back to the first child, which
// also covers a car whose Start has not run yet. Null for no car or one without children.
engine::GameObject* CashPoint(engine::GameObject* car) {
    if (!car) return nullptr;
    if (auto* parking = car->GetComponent<CarParkingHandler>(); parking && parking->cashpoint)
        return parking->cashpoint.get();
    if (car->transform().childCount() == 0) return nullptr;
    return &car->transform().GetChild(0)->gameObject();
}
}  // namespace

bool ParkingBay::Enter(engine::Component& bay, engine::Collider& other, const std::string& tag,
                       bool& isParking, engine::Ref<engine::GameObject>& parkingCar) {
    engine::GameObject& car = other.gameObject();
    // A bay holds one car at a time; refusing while the flag is set also keeps a repeated trigger
    // from raising the count twice.
    if (!car.CompareTag(tag) || isParking) return false;
    // A send-off still pending from the previous car would otherwise fire on the new one, since
    // both use the same reference.
    bay.CancelInvoke("ParkingTimeComplete");
    if (ParkingPositionHandler::instance) ParkingPositionHandler::instance->ParkingPositions += 1;
    parkingCar = &car;
    isParking = true;
    // Forces and collisions do not move a kinematic body, so the parked car stays put.
    if (auto* body = car.GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (ParkingCarSpwanHnadler::instance) ParkingCarSpwanHnadler::instance->GenrateParkingCar();
    bay.Invoke("Driver", DriverDelay);
    return true;
}

void ParkingBay::Driver(engine::GameObject* parkingCar) {
    if (!parkingCar) return;
    auto* parking = parkingCar->GetComponent<CarParkingHandler>();
    if (!parking || !parking->Driver) return;
    // The walking customer takes its navigation agent once it is out of the car.
    if (auto* seat = parking->Driver->GetComponent<PlayerInOut>()) seat->checkothercar = true;
}

void ParkingBay::ActiveCashPoint(engine::Component& bay, engine::GameObject* parkingCar) {
    engine::GameObject* cash = CashPoint(parkingCar);
    if (!cash) return;
    cash->SetActive(true);
    if (UIManager::instance && UIManager::instance->CashCollectMsg)
        UIManager::instance->CashCollectMsg->SetActive(true);
    // The message goes away by itself after three seconds; the cash point stays until
    // DisActiveCashPoint.
    bay.Invoke("DisActiveMsg", MsgSeconds);
}

void ParkingBay::DisActiveCashPoint(engine::GameObject* parkingCar) {
    if (engine::GameObject* cash = CashPoint(parkingCar)) cash->SetActive(false);
}

// Clears the bay's own reference, passed in by reference, but not its flag or the shared count;
// IsParkingChange does that.
void ParkingBay::ParkingTimeComplete(engine::Ref<engine::GameObject>& parkingCar) {
    if (parkingCar)
        if (auto* ai = parkingCar->GetComponent<kits::CarAIDriver>()) ai->FollowWaypoints();
    parkingCar = nullptr;
}

void ParkingBay::IsParkingChange(bool& isParking) {
    // One bay fewer taken, never below none: the count may not jump to "all free" while
    // another bay still holds a car.
    if (ParkingPositionHandler::instance) {
        // Taken by reference so the assignment reaches the shared count: 2 becomes 1, and 0 stays
        // 0.
        int& taken = ParkingPositionHandler::instance->ParkingPositions;
        taken = taken > 0 ? taken - 1 : 0;
    }
    isParking = false;
}

void ParkingBay::DisActiveMsg() {
    if (UIManager::instance && UIManager::instance->CashCollectMsg)
        UIManager::instance->CashCollectMsg->SetActive(false);
}

}  // namespace roadside
