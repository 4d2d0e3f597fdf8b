/*
 * Keeps the chosen level and gun in the current world's store, which is looked up anew on each
 * call, so a world must exist before a getter or setter is used.
 */
#include "game/shell/StaticVariables.h"

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

int StaticVariables::CurrentLevel() {
    return engine::World::Current().store().GetInt(PrefsConstants::SelectedLevel, 0);
}

void StaticVariables::SetCurrentLevel(int level) {
    engine::World::Current().store().SetInt(PrefsConstants::SelectedLevel, level);
}

int StaticVariables::CurrentGun() {
    return engine::World::Current().store().GetInt(PrefsConstants::CurrentGun, 0);
}

void StaticVariables::SetCurrentGun(int gun) {
    engine::World::Current().store().SetInt(PrefsConstants::CurrentGun, gun);
}

}  // namespace roadside
