/*
 * Counts a car's contacts with anything but the player. At the limit it hands the car to the
 * spawner's RemoveCar, or just switches it off when no spawner is registered.
 */
#include "game/business/CarCollisonHnadler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/business/ParkingCarSpwanHnadler.h"

namespace roadside {

ENGINE_REGISTER(CarCollisonHnadler);

void CarCollisonHnadler::Bind(engine::TypeBuilder<CarCollisonHnadler>& t) {
    t.field("collisons", &CarCollisonHnadler::collisons);
    t.field("ShopCar", &CarCollisonHnadler::ShopCar);
}

void CarCollisonHnadler::OnCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject || c.gameObject->CompareTag("Player")) return;
    collisons += 1;
    // With a limit of 3, contacts one and two stop here and the third goes on to the removal.
    if (collisons < MaxCollisions) return;
    if (ParkingCarSpwanHnadler::instance)
        ParkingCarSpwanHnadler::instance->RemoveCar(gameObject(), ShopCar);
    else
        gameObject().SetActive(false);
}

}  // namespace roadside
