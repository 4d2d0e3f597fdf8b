/*
 * Connects a parking bay's trigger and the scene's event operations to ParkingBay, which does the
 * work. The component keeps the bay's state, isParking and ParkingCar, and passes it along with
 * each call, so no operation here decides anything itself.
 */
#include "game/business/ParkingPointHandler.h"

#include "game/business/ParkingBay.h"

namespace roadside {

ENGINE_REGISTER(ParkingPointHandler);

void ParkingPointHandler::Bind(engine::TypeBuilder<ParkingPointHandler>& t) {
    t.field("isParking", &ParkingPointHandler::isParking);
    t.field("ParkingCar", &ParkingPointHandler::ParkingCar);
    t.field("ParkingTime", &ParkingPointHandler::ParkingTime);
    t.op("ActiveCashPoint", &ParkingPointHandler::ActiveCashPoint);
    t.op("DisActiveCashPoint", &ParkingPointHandler::DisActiveCashPoint);
    t.op("ParkingTimeComplete", &ParkingPointHandler::ParkingTimeComplete);
    t.op("IsParkingChange", &ParkingPointHandler::IsParkingChange);
    t.op("Driver", &ParkingPointHandler::Driver);
    t.op("DisActiveMsg", &ParkingPointHandler::DisActiveMsg);
}

void ParkingPointHandler::Awake() {
    // A bay created later replaces an earlier one here.
    insatnce = this;
}

void ParkingPointHandler::OnTriggerEnter(engine::Collider& other) {
    // The tag is what sets this bay apart from ParkingPointHandler2, which passes "ShopParkingCar"
    // to the same function.
    ParkingBay::Enter(*this, other, "ParkingCar", isParking, ParkingCar);
}

void ParkingPointHandler::ActiveCashPoint() {
    ParkingBay::ActiveCashPoint(*this, ParkingCar.get());
}

void ParkingPointHandler::DisActiveCashPoint() {
    ParkingBay::DisActiveCashPoint(ParkingCar.get());
}

void ParkingPointHandler::ParkingTimeComplete() {
    ParkingBay::ParkingTimeComplete(ParkingCar);
}

void ParkingPointHandler::IsParkingChange() {
    // Works on the flag alone; ParkingCar is not passed, unlike in ParkingTimeComplete.
    ParkingBay::IsParkingChange(isParking);
}

void ParkingPointHandler::Driver() {
    ParkingBay::Driver(ParkingCar.get());
}

void ParkingPointHandler::DisActiveMsg() {
    ParkingBay::DisActiveMsg();
}

}  // namespace roadside
