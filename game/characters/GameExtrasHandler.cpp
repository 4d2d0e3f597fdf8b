/*
 * Registers the four walking settings by name and, on Awake, makes this component the shared
 * Instance, replacing any earlier one without a check.
 */
#include "game/characters/GameExtrasHandler.h"

namespace roadside {

ENGINE_REGISTER(GameExtrasHandler);

void GameExtrasHandler::Bind(engine::TypeBuilder<GameExtrasHandler>& t) {
    t.field("rotatingSpeed", &GameExtrasHandler::rotatingSpeed);
    t.field("catchingDistance", &GameExtrasHandler::catchingDistance);
    t.field("walkAnimationSpeed", &GameExtrasHandler::walkAnimationSpeed);
    t.field("navmeshSpeed", &GameExtrasHandler::navmeshSpeed);
}

void GameExtrasHandler::Awake() {
    Instance = this;
}

}  // namespace roadside
