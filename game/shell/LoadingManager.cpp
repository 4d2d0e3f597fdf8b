/*
 * Turns the scene name kept in the store into a change of scene. OnEnable picks the name and hands
 * it to LoadScene, which starts a routine with three paths: the main menu and the gameplay scene
 * wait a fixed time and are then opened directly, while other scenes load asynchronously and
 * report progress frame by frame. OnEnable sets fromStartUp before it starts the routine, because
 * the main menu path reads it to decide about its ad.
 */
#include "game/shell/LoadingManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/monetisation/AdsHandler.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneFlow.h"

namespace roadside {

ENGINE_REGISTER(LoadingManager);

void LoadingManager::Bind(engine::TypeBuilder<LoadingManager>& t) {
    t.field("loadingScreen", &LoadingManager::loadingScreen).required();
    t.field("slider", &LoadingManager::slider).required();
    t.field("loadingPercentage", &LoadingManager::loadingPercentage).required();
    t.field("showLoadingText", &LoadingManager::showLoadingText);
    t.field("loadingText", &LoadingManager::loadingText);
    t.op("LoadScene", &LoadingManager::LoadScene);
    t.op("setLoadingDetails", &LoadingManager::setLoadingDetails);
}

void LoadingManager::OnEnable() {
    // Enabling the object again must not start a second load beside the first.
    if (started_) return;
    started_ = true;
    engine::Store& store = world().store();
    if (SceneFlow::ActiveSceneName() == PrefsConstants::START_UP_LOADING_SCENE_NAME()) {
        // Overwrites a target left in the store, so the read below yields the main menu.
        store.SetString(PrefsConstants::AFTER_LOADING_SCENE_NAME, PrefsConstants::MAIN_MENU_SCENE_NAME());
        fromStartUp = true;
    }
    LoadScene(
        store.GetString(PrefsConstants::AFTER_LOADING_SCENE_NAME, PrefsConstants::MAIN_MENU_SCENE_NAME()));
}

void LoadingManager::LoadScene(std::string sceneName) {
    // The routine takes the name by value, so its own copy outlives this call and stays valid
    // across the waits.
    StartRoutine(LoadingRoutine(std::move(sceneName)));
}

void LoadingManager::setLoadingDetails(bool boolean) {
    if (loadingPercentage) loadingPercentage->gameObject().SetActive(boolean);
    if (slider) slider->gameObject().SetActive(boolean);
}

engine::Routine LoadingManager::LoadingRoutine(std::string sceneName) {
    engine::SceneManager& scenes = world().sceneManager();
    if (sceneName == PrefsConstants::MAIN_MENU_SCENE_NAME()) {
        setLoadingDetails(false);
        AdsHandler* ads = AdsHandler::Instance.get();
        if (fromStartUp && ads) ads->showBackToHomeAd();
        // Real time passes even at a time scale of 0, so a paused game cannot hold up the change.
        co_await engine::WaitForSecondsRealtime(2);
        scenes.LoadScene(sceneName);
        co_return;
    }
    if (sceneName == PrefsConstants::GAMEPLAY_SCENE_NAME()) {
        if (AdsHandler* ads = AdsHandler::Instance.get()) ads->showLoadingAd();
        setLoadingDetails(showLoadingText);
        co_await engine::WaitForSecondsRealtime(4);
        scenes.LoadScene(sceneName);
        co_return;
    }
    std::shared_ptr<engine::AsyncOperation> load = scenes.LoadSceneAsync(sceneName);
    if (loadingScreen) loadingScreen->SetActive(true);
    for (;;) {
        float p = std::clamp(load->progress, 0.0f, 1.0f);
        if (slider) slider->SetValue(p);
        // The cast drops the fraction, so a progress of 0.456 shows as "45%". Drawing comes before
        // the isDone test, so the final value is shown too.
        if (loadingPercentage) loadingPercentage->SetText(std::to_string(static_cast<int>(p * 100)) + "%");
        if (load->isDone) break;
        co_await engine::NextFrame();
    }
    // A scene that is not there would leave the player on this screen for good; the main menu
    // is the way out.
    if (load->failed && sceneName != PrefsConstants::MAIN_MENU_SCENE_NAME()) {
        engine::Log::Error("Scene \"" + sceneName + "\" could not be opened; going to the main menu");
        scenes.LoadScene(PrefsConstants::MAIN_MENU_SCENE_NAME());
    }
}

}  // namespace roadside
