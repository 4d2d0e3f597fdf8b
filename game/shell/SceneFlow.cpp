/*
 * Changes scenes by way of the loading scene, passing the destination through the store.
 */
#include "game/shell/SceneFlow.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

void SceneFlow::GoThroughLoading(const std::string& sceneName) {
    engine::World& world = engine::World::Current();
    // Written before the loading scene is opened, because LoadingManager reads it as soon as it is
    // enabled.
    world.store().SetString(PrefsConstants::AFTER_LOADING_SCENE_NAME, sceneName);
    world.sceneManager().LoadScene(PrefsConstants::LOADING_SCENE_NAME());
}

std::string SceneFlow::ActiveSceneName() {
    return engine::World::Current().sceneManager().ActiveSceneName();
}

}  // namespace roadside
