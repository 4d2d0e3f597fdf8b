/*
 * Supplies scene names and builds composite store keys. Each scene-name getter goes through
 * Scenes(), which fills one shared set of copies from GameSettings on first use. The first call
 * must therefore come when the settings can be read.
 */
#include "game/shell/PrefsConstants.h"

#include "game/shell/GameSettings.h"

namespace roadside {

struct PrefsConstants::SceneNames {
    std::string mainMenu, loading, startUpLoading, gamePlay, gameComplete, levelSelection, garage;
};

// The static local is initialised once, on the first call, so the returned references stay valid
// until the program shuts down.
const PrefsConstants::SceneNames& PrefsConstants::Scenes() {
    // Copied once, in this order; the settings object may change later without reaching us.
    static const SceneNames names = [] {
        SceneNames n;
        n.mainMenu = GameSettings::getMainMenuSceneName();
        n.loading = GameSettings::getLoadingSceneName();
        n.startUpLoading = GameSettings::getStartupLoadingSceneName();
        n.gamePlay = GameSettings::getGamePlaySceneName();
        n.gameComplete = GameSettings::getGameCompleteSceneName();
        n.levelSelection = GameSettings::getLevelSelectionSceneName();
        n.garage = GameSettings::getGarageSceneName();
        return n;
    }();
    return names;
}

const std::string& PrefsConstants::MAIN_MENU_SCENE_NAME() {
    return Scenes().mainMenu;
}
const std::string& PrefsConstants::LOADING_SCENE_NAME() {
    return Scenes().loading;
}
const std::string& PrefsConstants::START_UP_LOADING_SCENE_NAME() {
    return Scenes().startUpLoading;
}
const std::string& PrefsConstants::GAMEPLAY_SCENE_NAME() {
    return Scenes().gamePlay;
}
const std::string& PrefsConstants::GAME_COMPLETE_SCENE_NAME() {
    return Scenes().gameComplete;
}
const std::string& PrefsConstants::LEVEL_SELECTION_SCENE_NAME() {
    return Scenes().levelSelection;
}
const std::string& PrefsConstants::GARAGE_SCENE_NAME() {
    return Scenes().garage;
}

// Index 3 gives "UnlockedVehicle3". Readers and writers of the progress must build the key the
// same way, so changing the format would lose sight of values already saved.
std::string PrefsConstants::UnlockedVehicleKey(int index) {
    return UNLOCKED_VEHICLE + std::to_string(index);
}

// A type name of "Gift" gives "CodeGift"; case matters, as the name is appended unchanged.
std::string PrefsConstants::CodeKey(const std::string& codeTypeName) {
    return CODE + codeTypeName;
}

}  // namespace roadside
