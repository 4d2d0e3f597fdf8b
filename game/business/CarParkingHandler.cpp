/*
 * Chooses a customer car's route once, at start, and gives it to the AI driver on the same object.
 * The choice rests on the shared count in ParkingPositionHandler, which ParkingBay raises when a
 * car parks and lowers when a bay is freed. A route that is unset or empty is logged and passed
 * over, first for the bay and then for the way past the bays, and a car left with neither is held
 * in place.
 */
#include "game/business/CarParkingHandler.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/business/ParkingPositionHandler.h"
#include "kits/cardriver/CarAIDriver.h"
#include "kits/traffic/WaypointPath.h"

namespace roadside {

ENGINE_REGISTER(CarParkingHandler);

void CarParkingHandler::Bind(engine::TypeBuilder<CarParkingHandler>& t) {
    t.field("WayPoints", &CarParkingHandler::WayPoints);
    t.field("NoPrkingWayPoints", &CarParkingHandler::NoPrkingWayPoints).required();
    t.field("waypointIndex", &CarParkingHandler::waypointIndex);
    t.field("cashpoint", &CarParkingHandler::cashpoint);
    t.field("Driver", &CarParkingHandler::Driver).required();
}

kits::WaypointPath* CarParkingHandler::UsableRoute(kits::WaypointPath* route,
                                                   const std::string& field) const {
    if (!route) {
        engine::Log::Error(gameObject().Path() + ": CarParkingHandler." + field + " is not set");
        return nullptr;
    }
    if (route->Count() == 0) {
        engine::Log::Error(gameObject().Path() + ": CarParkingHandler." + field + " (" +
                           route->gameObject().Path() + ") has no points");
        return nullptr;
    }
    return route;
}

void CarParkingHandler::Start() {
    if (transform().childCount() > 0) cashpoint = &transform().GetChild(0)->gameObject();
    auto* ai = GetComponent<kits::CarAIDriver>();
    if (!ai) return;

    ParkingPositionHandler* bays = ParkingPositionHandler::instance.get();
    kits::WaypointPath* route = nullptr;
    if (bays && !bays->AllTaken()) {
        // The count of taken bays doubles as the index of the next route: with none taken the car
        // gets WayPoints[0], with two taken WayPoints[2]. Nothing is reserved here, as the count
        // rises when a car enters a bay.
        waypointIndex = bays->ParkingPositions;
        if (waypointIndex < 0 || waypointIndex >= static_cast<int>(WayPoints.size())) {
            engine::Log::Error(gameObject().Path() + ": CarParkingHandler.WayPoints has no route for bay " +
                               std::to_string(waypointIndex) + " (" + std::to_string(WayPoints.size()) +
                               " listed); the car drives past the bays");
        } else {
            route = UsableRoute(WayPoints[static_cast<size_t>(waypointIndex)].get(),
                                "WayPoints[" + std::to_string(waypointIndex) + "]");
        }
    }
    // Reached without a route when no bay manager exists, when the bays are full, when the index
    // has no entry, or when the bay's own route was rejected.
    if (!route) route = UsableRoute(NoPrkingWayPoints.get(), "NoPrkingWayPoints");
    if (!route) {
        // Nowhere to drive: stand where it was placed rather than roll off anywhere.
        ai->Hold();
        return;
    }
    ai->SetRoute(route);
    ai->FollowWaypoints();
}

}  // namespace roadside
