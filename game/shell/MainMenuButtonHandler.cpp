#include "game/shell/MainMenuButtonHandler.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/ByName.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneFlow.h"

namespace roadside {

ENGINE_REGISTER(MainMenuButtonHandler);

void MainMenuButtonHandler::Bind(engine::TypeBuilder<MainMenuButtonHandler>& t) {
    t.op("startLevelSelection", &MainMenuButtonHandler::startLevelSelection);
    t.op("startGarage", &MainMenuButtonHandler::startGarage);
    t.op("rateUsButtonPressed", &MainMenuButtonHandler::rateUsButtonPressed);
    t.op("moreAppsButtonPressed", &MainMenuButtonHandler::moreAppsButtonPressed);
    t.op("privacyPolicyButtonPressed", &MainMenuButtonHandler::privacyPolicyButtonPressed);
}

void MainMenuButtonHandler::Start() {
    ByName::PostEvent("GameStart");
}

void MainMenuButtonHandler::startLevelSelection() {
    // The play button goes straight to the station; levels are chosen from the garage.
    SceneFlow::GoThroughLoading(PrefsConstants::GAMEPLAY_SCENE_NAME());
    ByName::PostEvent("PlayBtn");
}

void MainMenuButtonHandler::startGarage() {
    SceneFlow::GoThroughLoading(PrefsConstants::GARAGE_SCENE_NAME());
}

void MainMenuButtonHandler::rateUsButtonPressed() {
    world().platform().OpenURL(BuildSettings::StorePageOfThisApp());
    ByName::PostEvent("RateUsBtn");
}

void MainMenuButtonHandler::moreAppsButtonPressed() {
    world().platform().OpenURL(BuildSettings::Current().developerStorePage);
    ByName::PostEvent("MoreGameBtn");
}

void MainMenuButtonHandler::privacyPolicyButtonPressed() {
    world().platform().OpenURL(BuildSettings::Current().privacyPolicyPage);
    ByName::PostEvent("PrivacyBtn");
}

}  // namespace roadside
