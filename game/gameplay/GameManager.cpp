/*
 * Runs a level from vehicle choice to result scene. Awake publishes the instance and may force a
 * level, and Start then reads the stored level, activates one vehicle and can pause behind the
 * objective screen. Completion and failure share one path: BeginOutcome lets the first through,
 * time is paused, a dialog goes up and showNextScreen loads the result scene. Choices and progress
 * go through the store, while the outcome travels to the next scene in a static field.
 */
#include "game/gameplay/GameManager.h"

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/store/StoreTransaction.h"
#include "engine/time/Time.h"
#include "game/monetisation/AdsHandler.h"
#include "game/shell/GameSettings.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneHelpers.h"

namespace roadside {

ENGINE_REGISTER(GameManager);

namespace {

using helpers::Store;

// The first component of that type on `obj` or anywhere under it, inactive objects included.
engine::Component* FindInHierarchy(engine::GameObject& obj, const std::string& typeName) {
    // Depth first, with the object itself ahead of its children, so a match on a parent wins over
    // one below it.
    if (engine::Component* c = obj.GetComponent(typeName)) return c;
    for (engine::GameObject* child : obj.ChildObjects())
        if (engine::Component* c = FindInHierarchy(*child, typeName)) return c;
    return nullptr;
}

}  // namespace

void GameManager::Bind(engine::TypeBuilder<GameManager>& t) {
    t.field("currentLevelNo", &GameManager::currentLevelNo);
    t.field("playersArray", &GameManager::playersArray);
    t.field("gameCompleteDialog", &GameManager::gameCompleteDialog).required();
    t.field("gameFailedDialog", &GameManager::gameFailedDialog).required();
    t.field("screenTraversalTime", &GameManager::screenTraversalTime);
    t.field("showObjectiveScreen", &GameManager::showObjectiveScreen);
    t.field("objectiveScreen", &GameManager::objectiveScreen);
    t.field("coinsReward", &GameManager::coinsReward);
    t.field("mainCamera", &GameManager::mainCamera).required();
    t.field("isToPlaySpecificLevel", &GameManager::isToPlaySpecificLevel);
    t.field("levelNo", &GameManager::levelNo);

    t.op("setActiveMapNavigation", &GameManager::setActiveMapNavigation);
    t.op("initLevel", &GameManager::initLevel);
    t.op("initFreeMode", &GameManager::initFreeMode);
    t.op("objectiveOkClickListener", &GameManager::objectiveOkClickListener);
    // Both overloads go under one name, and each cast picks one of them, since a bare member
    // pointer would be ambiguous. The delayed forms reach the plain ones through this name.
    t.op("LevelCompleted", static_cast<void (GameManager::*)()>(&GameManager::LevelCompleted));
    t.op("LevelCompleted", static_cast<void (GameManager::*)(float)>(&GameManager::LevelCompleted));
    t.op("levelFailed", static_cast<void (GameManager::*)()>(&GameManager::levelFailed));
    t.op("levelFailed", static_cast<void (GameManager::*)(float)>(&GameManager::levelFailed));
}

void GameManager::Awake() {
    Instance = this;
    // Stored in Awake so that Start, which reads the same key, already sees the forced level.
    if (developmentOverrides && isToPlaySpecificLevel)
        Store().SetInt(PrefsConstants::SELECTED_LEVEL, levelNo);
}

void GameManager::Start() {
    currentLevelNo = Store().GetInt(PrefsConstants::SELECTED_LEVEL);
    initVehicles();
    // Level play and free mode set up the same station; the choice is read for the hooks.
    if (Store().GetInt(PrefsConstants::FREE_MODE) == 1)
        initFreeMode();
    else
        initLevel();
    if (showObjectiveScreen) {
        if (objectiveScreen) objectiveScreen->SetActive(true);
        // Time stays at the paused scale until objectiveOkClickListener restores it.
        engine::Time::setTimeScale(GameSettings::getPausedTimeScale());
    }
}

engine::GameObject* GameManager::CurrentPlayer() {
    if (playersArray.empty()) return nullptr;
    int index = Store().GetInt(PrefsConstants::SELECTED_PLAYER);
    // With three vehicles the valid indices are 0 to 2, so a stored 3 or -1 ends up as vehicle 0.
    if (index < 0 || index >= static_cast<int>(playersArray.size())) {
        // The garage stores only indices it offers, so this is a vehicle list that shrank
        // under an old choice: drive the first vehicle rather than none. Reported once per
        // stored value, as this is read every frame by some callers.
        if (reportedVehicle_ != index) {
            // Holds just the latest bad index, so a different bad value is logged once more.
            reportedVehicle_ = index;
            engine::Log::Warning("Stored vehicle " + std::to_string(index) + " is not among the " +
                                 std::to_string(playersArray.size()) + " vehicles; using vehicle 0");
        }
        index = 0;
    }
    // The chosen slot may itself hold null even when the list is not empty, so callers test the
    // result.
    return playersArray[static_cast<size_t>(index)].get();
}

void GameManager::initVehicles() {
    if (playersArray.empty()) return;
    // All vehicles go off before the chosen one goes on, so whatever the scene had active, no
    // second vehicle stays on.
    for (auto& player : playersArray)
        if (player) player->SetActive(false);
    if (engine::GameObject* chosen = CurrentPlayer()) chosen->SetActive(true);
}

void GameManager::setActiveMapNavigation(bool boolean) {
    engine::GameObject* player = CurrentPlayer();
    if (!player) return;
    // The search has to reach inactive objects: hiding the guide deactivates its object, and a
    // later call must find it again to show it.
    engine::Component* navigation = FindInHierarchy(*player, "MapLiveNavigationSystem");
    if (!navigation) return;
    bool show = boolean && Store().GetInt(PrefsConstants::SHOW_HELP) == 1;
    navigation->gameObject().SetActive(show);
}

void GameManager::initLevel() {}

void GameManager::initFreeMode() {}

void GameManager::objectiveOkClickListener() {
    if (objectiveScreen) objectiveScreen->SetActive(false);
    engine::Time::setTimeScale(GameSettings::getResumedTimeScale());
}

void GameManager::LevelCompleted(float time) {
    // The delayed call passes through BeginOutcome only when it fires, so a failure that comes in
    // the meantime wins and this completion is ignored.
    Invoke("LevelCompleted", time);
}

void GameManager::LevelCompleted() {
    // Comes before the store is touched, so a repeated call can neither pay the reward nor unlock
    // a level again.
    if (!BeginOutcome("completion")) return;
    engine::Time::setTimeScale(GameSettings::getPausedTimeScale());

    engine::Store& store = Store();
    int unlocked = store.GetInt(PrefsConstants::UNLOCKED_LEVELS_COUNT);
    // The next level and the reward are one step of progress.
    engine::StoreTransaction completion(store);
    // Only finishing the newest playable level opens the next one; a replay opens nothing.
    if (unlocked == currentLevelNo) {
        // With 9 levels, finishing level 4 while the count is 4 stores 5; finishing level 9 at
        // count 9 keeps 9, as 10 would pass the total. The 9 here is the fallback for a total that
        // was not stored.
        int totalLevels = store.GetInt(PrefsConstants::TOTAL_LEVELS, 9);
        store.SetInt(PrefsConstants::UNLOCKED_LEVELS_COUNT,
                     unlocked + 1 <= totalLevels ? unlocked + 1 : unlocked);
    }
    // Outside the unlock test, so a replay of an older level earns the coins too.
    store.SetInt(PrefsConstants::TOTAL_COINS, store.GetInt(PrefsConstants::TOTAL_COINS) + coinsReward);

    if (gameCompleteDialog) gameCompleteDialog->SetActive(true);
    StartRoutine(showNextScreen(PrefsConstants::GAME_COMPLETE_SCENE_NAME(), screenTraversalTime));
    levelCompleteStatus = LevelCompleteStatus::Successful;
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->showGameCompleteAd();
}

void GameManager::levelFailed(float time) {
    Invoke("levelFailed", time);
}

void GameManager::levelFailed() {
    // A failure leaves the store alone: coins and unlocked levels stay as they were.
    if (!BeginOutcome("failure")) return;
    engine::Time::setTimeScale(GameSettings::getPausedTimeScale());
    levelCompleteStatus = LevelCompleteStatus::Fail;
    if (gameFailedDialog) gameFailedDialog->SetActive(true);
    StartRoutine(showNextScreen(PrefsConstants::GAME_COMPLETE_SCENE_NAME(), screenTraversalTime));
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->showGameFailAd();
}

bool GameManager::BeginOutcome(const char* which) {
    if (outcomeDecided_) {
        engine::Log::Warning(std::string("Level already ended; ignoring the ") + which);
        return false;
    }
    // Nothing in this class clears the flag, so it holds for the life of this manager; the next
    // level needs a new one.
    outcomeDecided_ = true;
    return true;
}

// The name is taken by value because the routine outlives the call: a reference to the caller's
// string could dangle by the time the wait ends.
engine::Routine GameManager::showNextScreen(std::string nextSceneName, float delayTime) {
    // Real time: the result dialog is up at the paused time scale, which would stretch a
    // game-time wait a hundredfold.
    co_await engine::WaitForSecondsRealtime(delayTime);
    engine::World::Current().sceneManager().LoadScene(nextSceneName);
}

engine::GameObject* GameManager::InstantiateObject(engine::GameObject* obj, engine::Transform* objTransform) {
    if (!obj) return nullptr;
    // A missing transform is allowed and leaves the placement to the engine's plain copy.
    if (!objTransform) return engine::Instantiate(*obj);
    return engine::Instantiate(*obj, objTransform->position(),
                               engine::math::Euler(objTransform->eulerAngles()));
}

}  // namespace roadside
