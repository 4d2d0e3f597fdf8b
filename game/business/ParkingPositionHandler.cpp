/*
 * Publishes the bay counter for other code to read and makes sure its total is not negative.
 */
#include "game/business/ParkingPositionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace roadside {

ENGINE_REGISTER(ParkingPositionHandler);

void ParkingPositionHandler::Bind(engine::TypeBuilder<ParkingPositionHandler>& t) {
    t.field("ParkingPositions", &ParkingPositionHandler::ParkingPositions);
    t.field("TotalParkingPositions", &ParkingPositionHandler::TotalParkingPositions);
}

void ParkingPositionHandler::Awake() {
    instance = this;
    if (TotalParkingPositions < 0) {
        engine::Log::Error(gameObject().Path() + ": ParkingPositionHandler.TotalParkingPositions is " +
                           std::to_string(TotalParkingPositions) + "; no bays, every car drives past");
        // Zero keeps the promise of the message: with no car parked, AllTaken tests 0 < 0 + 1 and
        // is true from the first car on.
        TotalParkingPositions = 0;
    }
}

}  // namespace roadside
