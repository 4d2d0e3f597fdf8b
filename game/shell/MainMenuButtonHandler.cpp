/*
 * Answers the main menu's buttons through operations that Bind registers by name. The two scene
 * buttons hand their target to SceneFlow, while the three link buttons pass an address to
 * LinkNotice, which takes care of a failed opening. Analytics is optional: an event is posted only
 * when a handler instance exists, and the button does its work either way.
 */
#include "game/shell/MainMenuButtonHandler.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/LinkNotice.h"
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
    // The event is tied to the start of this component, not to the launch of the program.
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::GameStart);
}

void MainMenuButtonHandler::startLevelSelection() {
    // The play button goes straight to the station; levels are chosen from the garage.
    SceneFlow::GoThroughLoading(PrefsConstants::GAMEPLAY_SCENE_NAME());
    // A scene change asked for during a frame waits for its end, so this still runs with the menu
    // in place.
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::PlayBtn);
}

void MainMenuButtonHandler::startGarage() {
    SceneFlow::GoThroughLoading(PrefsConstants::GARAGE_SCENE_NAME());
}

void MainMenuButtonHandler::rateUsButtonPressed() {
    // The result is not used: the event below counts the press, whether or not the page opened.
    LinkNotice::Open(BuildSettings::StorePageOfThisApp());
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::RateUsBtn);
}

void MainMenuButtonHandler::moreAppsButtonPressed() {
    LinkNotice::Open(BuildSettings::Current().developerStorePage);
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::MoreGameBtn);
}

void MainMenuButtonHandler::privacyPolicyButtonPressed() {
    LinkNotice::Open(BuildSettings::Current().privacyPolicyPage);
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::PrivacyBtn);
}

}  // namespace roadside
