#include "game/fuel/truckpoint1.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "game/fuel/ChangeDot.h"
#include "game/fuel/TankerVolume.h"
#include "game/gameplay/UIManager.h"

namespace roadside {

ENGINE_REGISTER(truckpoint1);

void truckpoint1::Bind(engine::TypeBuilder<truckpoint1>&) {}

void truckpoint1::OnTriggerEnter(engine::Collider& other) {
    if (!TankerVolume::IsCar(other)) return;
    engine::Log::Info("TruckFinish");
    ChangeDot* dot = ChangeDot::Instance.get();
    if (!dot) return;
    // The order ends once: after its delivery, or, when the tanker was never held at the
    // station, with nothing delivered and nothing charged. A tanker still unloading stays.
    if (dot->tankerState != TankerState::Leaving && dot->tankerState != TankerState::OnTheWay) return;
    dot->tankerState = TankerState::Finishing;
    StartRoutine(FinishLater());
}

engine::Routine truckpoint1::FinishLater() {
    co_await engine::WaitForSeconds(FinishDelay);
    ChangeDot* dot = ChangeDot::Instance.get();
    if (!dot) co_return;
    dot->tankerState = TankerState::NoOrder;
    if (UIManager* hud = UIManager::instance.get())
        if (hud->PatrolOrder) hud->PatrolOrder->interactable = true;
    // Last: the volume may sit inside the tanker group it hides.
    if (dot->GasOrder) dot->GasOrder->SetActive(false);
}

}  // namespace roadside
