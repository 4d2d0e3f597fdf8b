/*
 * Finds the vehicle behind a collider through its attached rigid body, so a part without the tag
 * still counts when its vehicle carries it.
 */
#include "game/fuel/TankerVolume.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace roadside {

bool TankerVolume::IsCar(const engine::Collider& other) {
    return other.gameObject().CompareTag("Car") || VehicleOf(other).CompareTag("Car");
}

engine::GameObject& TankerVolume::VehicleOf(const engine::Collider& other) {
    if (engine::Rigidbody* body = other.attachedRigidbody()) return body->gameObject();
    return other.gameObject();
}

}  // namespace roadside
