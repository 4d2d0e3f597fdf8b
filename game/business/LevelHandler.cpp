/*
 * Offers one shared catalogue of levels and, at start, copies the first level named by LevelOrder
 * into CurrentLevel.
 */
#include "game/business/LevelHandler.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace roadside {

ENGINE_REGISTER(LevelHandler);

void LevelHandler::Bind(engine::TypeBuilder<LevelHandler>& t) {
    t.field("Levels", &LevelHandler::Levels);
    t.field("LevelOrder", &LevelHandler::LevelOrder);
    t.field("CurrentLevel", &LevelHandler::CurrentLevel);
}

void LevelHandler::Awake() {
    if (!Instance) Instance = this;
}

void LevelHandler::Start() {
    const int first = LevelOrder.empty() ? -1 : LevelOrder.front();
    // An empty order becomes -1 and fails the same test as a bad index, leaving CurrentLevel as it
    // was. With three levels, 0 to 2 pass.
    if (first < 0 || first >= static_cast<int>(Levels.size())) {
        engine::Log::Error(fmt::format("LevelHandler on {}: the level order names no level ({} authored)",
                                       gameObject().Path(), Levels.size()));
        return;
    }
    CurrentLevel = Levels[static_cast<size_t>(first)];
}

}  // namespace roadside
