#include "game/fuel/truckpoint.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/fuel/TankerVolume.h"

namespace roadside {

ENGINE_REGISTER(truckpoint);

void truckpoint::Bind(engine::TypeBuilder<truckpoint>& t) {
    t.field("CurrentCar", &truckpoint::CurrentCar);
}

void truckpoint::OnTriggerEnter(engine::Collider& other) {
    if (!TankerVolume::IsCar(other)) return;
    CurrentCar = &TankerVolume::VehicleOf(other);
    StartRoutine(HideLater(CurrentCar));
}

engine::Routine truckpoint::HideLater(engine::Ref<engine::GameObject> car) {
    co_await engine::WaitForSeconds(HideDelay);
    // Each vehicle goes 4 s after its own entry, even when another has entered since.
    if (car) car->SetActive(false);
}

}  // namespace roadside
