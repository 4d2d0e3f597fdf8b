/*
 * Moves the one fuel order from OnTheWay to AtStation when a vehicle enters the volume, then
 * brings up the lever after a wait. The order's state lives on ChangeDot and is shared with the
 * volume at the end of the route, so both handlers test it before acting.
 */
#include "game/fuel/truckstop.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/fuel/ChangeDot.h"
#include "game/fuel/TankerVolume.h"
#include "game/gameplay/UIManager.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneHelpers.h"

namespace roadside {

ENGINE_REGISTER(truckstop);

namespace {

using helpers::SetLabel;
using helpers::Show;

}  // namespace

void truckstop::Bind(engine::TypeBuilder<truckstop>&) {}

void truckstop::OnTriggerEnter(engine::Collider& other) {
    if (!TankerVolume::IsCar(other)) return;
    ChangeDot* dot = ChangeDot::Instance.get();
    // Announced once per order: a second collider of the tanker, or the tanker passing again
    // on its way out, brings no second lever.
    if (!dot || dot->tankerState != TankerState::OnTheWay) return;
    dot->tankerState = TankerState::AtStation;

    Show(dot->PatrolText, true);
    SetLabel(dot->PatrolText, "Petrol Arrived");
    Show(dot->PatrolObject, true);
    // The distance display and the task hints change only while the stored Gas_Order is 0; the
    // panel above appears either way.
    if (engine::World::Current().store().GetInt(PrefsConstants::Gas_Order) == 0) {
        dot->ShowTruckDistance = false;
        if (UIManager* hud = UIManager::instance.get()) {
            Show(hud->GasOrderWait, false);
            Show(hud->OPenGasLiverTaskImg, true);
        }
    }
    StartRoutine(LeverUp());
}

engine::Routine truckstop::LeverUp() {
    co_await engine::WaitForSeconds(LeverDelay);
    ChangeDot* dot = ChangeDot::Instance.get();
    // Looked up and tested again, as the object or the order may have changed during the wait.
    if (!dot || dot->tankerState != TankerState::AtStation) co_return;
    SetLabel(dot->PatrolText, "Turn On Petrol Lever");
    Show(dot->Pipe, true);
}

}  // namespace roadside
