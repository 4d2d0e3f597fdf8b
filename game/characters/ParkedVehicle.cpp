/*
 * At start, reads the stored selection once and switches each vehicle on or off to match.
 */
#include "game/characters/ParkedVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

ENGINE_REGISTER(ParkedVehicle);

void ParkedVehicle::Bind(engine::TypeBuilder<ParkedVehicle>& t) {
    t.field("vehicles", &ParkedVehicle::vehicles);
}

void ParkedVehicle::Start() {
    int chosen = world().store().GetInt(PrefsConstants::SELECTED_PLAYER);
    // With three vehicles, a stored 3 or -1 becomes 0; an empty list leaves the loop nothing to
    // do.
    if (chosen < 0 || chosen >= static_cast<int>(vehicles.size())) chosen = 0;
    for (size_t i = 0; i < vehicles.size(); ++i)
        if (vehicles[i]) vehicles[i]->SetActive(static_cast<int>(i) == chosen);
}

}  // namespace roadside
