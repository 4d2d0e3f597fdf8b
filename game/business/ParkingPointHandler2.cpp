/*
 * Runs the shop's bay through the same ParkingBay functions as ParkingPointHandler, with its own
 * state and its own tag. OnTriggerEnter brings a car in, and the operations bound below carry the
 * visit on from the scene's event lists.
 */
#include "game/business/ParkingPointHandler2.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/business/ParkingBay.h"

namespace roadside {

ENGINE_REGISTER(ParkingPointHandler2);

void ParkingPointHandler2::Bind(engine::TypeBuilder<ParkingPointHandler2>& t) {
    t.field("isParking", &ParkingPointHandler2::isParking);
    t.field("ParkingCar", &ParkingPointHandler2::ParkingCar);
    t.field("ParkingTime", &ParkingPointHandler2::ParkingTime);
    t.op("ActiveCashPoint", &ParkingPointHandler2::ActiveCashPoint);
    t.op("DisActiveCashPoint", &ParkingPointHandler2::DisActiveCashPoint);
    t.op("ParkingTimeComplete", &ParkingPointHandler2::ParkingTimeComplete);
    t.op("IsParkingChange", &ParkingPointHandler2::IsParkingChange);
    t.op("Driver", &ParkingPointHandler2::Driver);
    t.op("DisActiveMsg", &ParkingPointHandler2::DisActiveMsg);
}

void ParkingPointHandler2::Awake() {
    insatnce = this;
}

void ParkingPointHandler2::OnTriggerEnter(engine::Collider& other) {
    // Tested before Enter runs, so isParking still tells the state before this car. A car with
    // another tag, or one that comes while isParking is set, leaves no log line.
    if (other.gameObject().CompareTag("ShopParkingCar") && !isParking) engine::Log::Info("On Trigger Enter ");
    ParkingBay::Enter(*this, other, "ShopParkingCar", isParking, ParkingCar);
}

void ParkingPointHandler2::ActiveCashPoint() {
    ParkingBay::ActiveCashPoint(*this, ParkingCar.get());
}

void ParkingPointHandler2::DisActiveCashPoint() {
    ParkingBay::DisActiveCashPoint(ParkingCar.get());
}

void ParkingPointHandler2::ParkingTimeComplete() {
    // Passes the reference itself, while the cash point and driver calls pass the plain pointer
    // taken from it.
    ParkingBay::ParkingTimeComplete(ParkingCar);
}

void ParkingPointHandler2::IsParkingChange() {
    ParkingBay::IsParkingChange(isParking);
}

void ParkingPointHandler2::Driver() {
    ParkingBay::Driver(ParkingCar.get());
}

void ParkingPointHandler2::DisActiveMsg() {
    ParkingBay::DisActiveMsg();
}

}  // namespace roadside
