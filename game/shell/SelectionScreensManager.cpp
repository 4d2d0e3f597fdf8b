/*
 * Buttons of the selection scene end up here: they swap two panels or leave for another scene
 * through the loading step. Choices travel between scenes in the store, not in this object. Start
 * clears the selected level and the free-mode flag, and only a successful startFreeMode raises the
 * flag again before leaving.
 */
#include "game/shell/SelectionScreensManager.h"

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/monetisation/AdsHandler.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SoundManager.h"

namespace roadside {

ENGINE_REGISTER(SelectionScreensManager);

void SelectionScreensManager::Bind(engine::TypeBuilder<SelectionScreensManager>& t) {
    t.field("levelToUnlockForFreeMode", &SelectionScreensManager::levelToUnlockForFreeMode);
    t.field("noticeScreen", &SelectionScreensManager::noticeScreen).required();
    t.field("levelSelectionPanel", &SelectionScreensManager::levelSelectionPanel).required();
    t.field("gameModePanel", &SelectionScreensManager::gameModePanel).required();
    t.op("showLevelSelectionPanel", &SelectionScreensManager::showLevelSelectionPanel);
    t.op("showGameModePanel", &SelectionScreensManager::showGameModePanel);
    t.op("startFreeMode", &SelectionScreensManager::startFreeMode);
    t.op("NoticeOkButton", &SelectionScreensManager::NoticeOkButton);
    t.op("startGamePlay", &SelectionScreensManager::startGamePlay);
    t.op("backToMainMenu", &SelectionScreensManager::backToMainMenu);
    t.op("backToGarage", &SelectionScreensManager::backToGarage);
}

// Other code can reach this component through Instance from here on; a later copy that wakes
// replaces it.
void SelectionScreensManager::Awake() {
    Instance = this;
}

void SelectionScreensManager::Start() {
    engine::Store& store = world().store();
    store.SetInt(PrefsConstants::SELECTED_LEVEL, 0);
    store.SetInt(PrefsConstants::FREE_MODE, 0);
}

void SelectionScreensManager::showLevelSelectionPanel() {
    SoundManager::Click();
    // Each panel is checked on its own, so an empty reference skips that panel and the other still
    // switches.
    if (gameModePanel) gameModePanel->SetActive(false);
    if (levelSelectionPanel) levelSelectionPanel->SetActive(true);
}

void SelectionScreensManager::showGameModePanel() {
    SoundManager::Click();
    if (gameModePanel) gameModePanel->SetActive(true);
    if (levelSelectionPanel) levelSelectionPanel->SetActive(false);
}

void SelectionScreensManager::startFreeMode() {
    SoundManager::Click();
    engine::Store& store = world().store();
    // A count never stored reads as 0. With the default of 5, a count of 4 shows the notice and
    // returns with the flag still 0, while 5 passes.
    if (store.GetInt(PrefsConstants::UNLOCKED_LEVELS_COUNT, 0) < levelToUnlockForFreeMode) {
        if (noticeScreen) noticeScreen->SetActive(true);
        return;
    }
    store.SetInt(PrefsConstants::FREE_MODE, 1);
    SceneFlow::GoThroughLoading(PrefsConstants::GAMEPLAY_SCENE_NAME());
}

void SelectionScreensManager::NoticeOkButton() {
    SoundManager::Click();
    if (noticeScreen) noticeScreen->SetActive(false);
}

// Stores nothing itself: the level is whatever was last written to SELECTED_LEVEL, or 0 if nothing
// wrote it since Start.
void SelectionScreensManager::startGamePlay() {
    SoundManager::Click();
    SceneFlow::GoThroughLoading(PrefsConstants::GAMEPLAY_SCENE_NAME());
}

void SelectionScreensManager::backToMainMenu() {
    SceneFlow::GoThroughLoading(PrefsConstants::MAIN_MENU_SCENE_NAME());
    SoundManager::Click();
    // A scene without an ads handler just leaves without asking for the ad.
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->showBackToHomeAd();
}

void SelectionScreensManager::backToGarage() {
    SceneFlow::GoThroughLoading(PrefsConstants::GARAGE_SCENE_NAME());
    SoundManager::Click();
}

}  // namespace roadside
