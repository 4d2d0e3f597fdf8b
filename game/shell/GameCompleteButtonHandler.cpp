/*
 * Reads the level's outcome from GameManager's static status, shows the matching screen once, and
 * then turns the buttons into scene changes. Awake has to run before the next-level button is
 * used, because it caches the level count that bounds the stored selection. Each button handler
 * requests its scene through SceneFlow and puts the time scale back itself.
 */
#include "game/shell/GameCompleteButtonHandler.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "game/gameplay/GameManager.h"
#include "game/monetisation/AdsHandler.h"
#include "game/shell/GameSettings.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/RateUsDialog.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SoundManager.h"

namespace roadside {

ENGINE_REGISTER(GameCompleteButtonHandler);

void GameCompleteButtonHandler::Bind(engine::TypeBuilder<GameCompleteButtonHandler>& t) {
    t.field("levelCompleteScreen", &GameCompleteButtonHandler::levelCompleteScreen).required();
    t.field("levelFailedScreen", &GameCompleteButtonHandler::levelFailedScreen).required();
    t.op("NextLevelBtnClicked", &GameCompleteButtonHandler::NextLevelBtnClicked);
    t.op("RestartBtnClicked", &GameCompleteButtonHandler::RestartBtnClicked);
    t.op("BackToHomeBtnClicked", &GameCompleteButtonHandler::BackToHomeBtnClicked);
}

void GameCompleteButtonHandler::Awake() {
    // Read once, so a later change of the stored count is not seen by this instance; 10 applies
    // when nothing is stored.
    totalLevels = world().store().GetInt(PrefsConstants::TOTAL_LEVELS, 10);
}

void GameCompleteButtonHandler::OnEnable() {
    // Without this latch, enabling the object again would change the rate-us count a second time
    // and replay the sound.
    if (shown_) return;
    shown_ = true;
    switch (GameManager::levelCompleteStatus) {
        case LevelCompleteStatus::Successful:
            if (levelCompleteScreen) levelCompleteScreen->SetActive(true);
            if (RateUsDialog* rate = RateUsDialog::Instance.get()) rate->addRateUsCount();
            SoundManager::PlayOnEventSource(GameSettings::getSuccessfulEventSound());
            break;
        case LevelCompleteStatus::Fail:
            if (levelFailedScreen) levelFailedScreen->SetActive(true);
            if (RateUsDialog* rate = RateUsDialog::Instance.get()) rate->subtractRateUsCount();
            SoundManager::PlayOnEventSource(GameSettings::getUnSuccessfulEventSound());
            break;
    }
}

void GameCompleteButtonHandler::NextLevelBtnClicked() {
    SoundManager::Click();
    engine::Store& store = world().store();
    // Levels are indexed from zero: with 10 levels, 8 becomes 9 and 9 stays 9. The inner max keeps
    // the upper bound at 0 when the stored count is 0, since std::clamp is undefined when its
    // upper bound lies below the lower.
    int next =
        std::clamp(store.GetInt(PrefsConstants::SELECTED_LEVEL, 0) + 1, 0, std::max(totalLevels - 1, 0));
    store.SetInt(PrefsConstants::SELECTED_LEVEL, next);
    SceneFlow::GoThroughLoading(PrefsConstants::LEVEL_SELECTION_SCENE_NAME());
    // The finished level can leave the paused scale behind, and the following scene would
    // otherwise start slowed.
    engine::Time::setTimeScale(GameSettings::getResumedTimeScale());
}

void GameCompleteButtonHandler::RestartBtnClicked() {
    SoundManager::Click();
    SceneFlow::GoThroughLoading(PrefsConstants::GAMEPLAY_SCENE_NAME());
    engine::Time::setTimeScale(GameSettings::getResumedTimeScale());
    world().audio().SetMasterVolume(1);
}

void GameCompleteButtonHandler::BackToHomeBtnClicked() {
    SoundManager::Click();
    SceneFlow::GoThroughLoading(PrefsConstants::MAIN_MENU_SCENE_NAME());
    engine::Time::setTimeScale(GameSettings::getResumedTimeScale());
    world().audio().SetMasterVolume(1);
    // The ad handler is optional; going home works the same without it.
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->showBackToHomeAd();
}

}  // namespace roadside
