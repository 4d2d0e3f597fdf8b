/*
 * Sorts the cars reaching the trigger by tag and passes them to the spawner's RemoveCar; other
 * colliders are ignored.
 */
#include "game/business/EndPostion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/business/ParkingCarSpwanHnadler.h"

namespace roadside {

ENGINE_REGISTER(EndPostion);

void EndPostion::Bind(engine::TypeBuilder<EndPostion>& t) {}

void EndPostion::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& car = other.gameObject();
    const bool restaurant = car.CompareTag("ParkingCar");
    if (!restaurant && !car.CompareTag("ShopParkingCar")) return;
    // Only the two car tags get this far, so a car that is not a restaurant car is a shop car.
    if (ParkingCarSpwanHnadler::instance) ParkingCarSpwanHnadler::instance->RemoveCar(car, !restaurant);
}

}  // namespace roadside
