/*
 * Moves three things together: the pause screen's active flag, the engine's time scale and the
 * master volume. The last two are held by the engine, not by this component, and nothing here
 * resets them on disable or destruction. A new way out of the pause therefore has to restore both
 * itself, as the resume, restart and home handlers do.
 */
#include "game/shell/GamePlayButtonHandler.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "game/monetisation/AdsHandler.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/shell/GameSettings.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SoundManager.h"

namespace roadside {

ENGINE_REGISTER(GamePlayButtonHandler);

void GamePlayButtonHandler::Bind(engine::TypeBuilder<GamePlayButtonHandler>& t) {
    t.field("pauseScreen", &GamePlayButtonHandler::pauseScreen);
    t.op("PauseBtnClicked", &GamePlayButtonHandler::PauseBtnClicked);
    t.op("ResumeBtnClicked", &GamePlayButtonHandler::ResumeBtnClicked);
    t.op("RestartBtnClicked", &GamePlayButtonHandler::RestartBtnClicked);
    t.op("BackToHomeBtnClicked", &GamePlayButtonHandler::BackToHomeBtnClicked);
}

void GamePlayButtonHandler::Awake() {
    totalLevels = world().store().GetInt(PrefsConstants::TOTAL_LEVELS, 1);
}

void GamePlayButtonHandler::PauseBtnClicked() {
    // A missing screen is only logged: the game is still slowed and muted, and ResumeBtnClicked
    // still undoes both.
    if (pauseScreen)
        pauseScreen->SetActive(true);
    else
        engine::Log::Error("Pause Screen Missing!!!");
    // The paused scale need not be zero. At the default 0.01, ten real seconds advance scaled game
    // time by 0.1 seconds, so scaled timers creep on instead of stopping.
    engine::Time::setTimeScale(GameSettings::getPausedTimeScale());
    SoundManager::Click();
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->showGamePauseAd();
    world().audio().SetMasterVolume(0);
}

void GamePlayButtonHandler::ResumeBtnClicked() {
    if (pauseScreen)
        pauseScreen->SetActive(false);
    else
        engine::Log::Error("Pause Screen Missing!!!");
    engine::Time::setTimeScale(GameSettings::getResumedTimeScale());
    SoundManager::Click();
    world().audio().SetMasterVolume(1);
}

void GamePlayButtonHandler::RestartBtnClicked() {
    SoundManager::Click();
    SceneFlow::GoThroughLoading(PrefsConstants::GAMEPLAY_SCENE_NAME());
    // Restored here because this path does not go through ResumeBtnClicked; the pause screen is
    // left as it is, since the scene is being replaced.
    engine::Time::setTimeScale(GameSettings::getResumedTimeScale());
    world().audio().SetMasterVolume(1);
}

void GamePlayButtonHandler::BackToHomeBtnClicked() {
    SoundManager::Click();
    SceneFlow::GoThroughLoading(PrefsConstants::MAIN_MENU_SCENE_NAME());
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->showBackToHomeAd();
    engine::Time::setTimeScale(GameSettings::getResumedTimeScale());
    world().audio().SetMasterVolume(1);
    // Only the home button reports an event here; without the analytics handler it is skipped and
    // the scene change is unaffected.
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::HomeBtn);
}

}  // namespace roadside
