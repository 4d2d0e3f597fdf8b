#include "game/fuel/CarStop.h"

#include "engine/physics/Collider.h"

namespace roadside {

ENGINE_REGISTER(CarStop);

void CarStop::Bind(engine::TypeBuilder<CarStop>& t) {
    t.field("Collider", &CarStop::Collider).required();
}

void CarStop::OnTriggerStay(engine::Collider& other) {
    // Raised on stay rather than enter, so a barrier that something else lowered comes back
    // while a car is still waiting in the lane.
    if (other.gameObject().CompareTag("CarBack") && Collider) Collider->SetActive(true);
}

void CarStop::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag("CarBack") && Collider) Collider->SetActive(false);
}

}  // namespace roadside
