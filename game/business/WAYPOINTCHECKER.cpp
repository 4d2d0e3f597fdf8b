/*
 * Sorts entering cars by tag and hands those already under way to ParkingCarSpwanHnadler, with the
 * flag true for a shop car and false for a restaurant car.
 */
#include "game/business/WAYPOINTCHECKER.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/business/ParkingCarSpwanHnadler.h"
#include "kits/cardriver/CarAIDriver.h"

namespace roadside {

ENGINE_REGISTER(WAYPOINTCHECKER);

void WAYPOINTCHECKER::Bind(engine::TypeBuilder<WAYPOINTCHECKER>& t) {}

void WAYPOINTCHECKER::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& car = other.gameObject();
    const bool restaurant = car.CompareTag("ParkingCar");
    if (!restaurant && !car.CompareTag("ShopParkingCar")) return;
    auto* ai = car.GetComponent<kits::CarAIDriver>();
    // At currentWaypoint 0 the car is left alone; from 1 on it is removed.
    if (!ai || ai->currentWaypoint <= 0) return;
    if (ParkingCarSpwanHnadler::instance) ParkingCarSpwanHnadler::instance->RemoveCar(car, !restaurant);
}

}  // namespace roadside
