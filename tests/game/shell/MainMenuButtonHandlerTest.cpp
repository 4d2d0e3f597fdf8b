/*
 * Runs the menu's button methods on a component added to a bare object, with no buttons involved,
 * and reads the outcome from what the world records. Scene changes are checked through the store
 * and the scene manager, store pages through the addresses kept by the recording platform, and
 * analytics through the global event log. A case builds its own world, so nothing opened or loaded
 * by one carries over to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/MainMenuButtonHandler.h"
#include "game/shell/PrefsConstants.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::MainMenuButtonHandler;
using roadside::PrefsConstants;
using roadside::testing::SceneAssets;

engine::RecordingPlatform& Platform(engine::World& w) {
    // The cast is to a reference, so a world with another kind of platform throws std::bad_cast
    // here instead of handing back a null.
    return dynamic_cast<engine::RecordingPlatform&>(w.platform());
}

TEST(MainMenuButtonHandler, PlayAndGarageLeaveThroughTheLoadingScene) {
    struct Case {
        void (MainMenuButtonHandler::*press)();
        const char* target;
    } cases[] = {
        {&MainMenuButtonHandler::startLevelSelection, "GamePlay"},
        {&MainMenuButtonHandler::startGarage, "Garage"},
    };
    for (const Case& c : cases) {
        // Built anew for each button; otherwise the second press would start with Loading already
        // active and that check would prove nothing.
        SceneAssets assets({"Loading"});
        engine::World world(assets.Options());
        auto* menu = world.CreateGameObject("Menu")->AddComponent<MainMenuButtonHandler>();
        (menu->*c.press)();
        world.StepFrames(1);
        EXPECT_EQ(world.store().GetString(PrefsConstants::AFTER_LOADING_SCENE_NAME), c.target);
        EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Loading");
    }
}

TEST(MainMenuButtonHandler, OpensTheStorePagesOfTheBuild) {
    engine::World world;
    auto* menu = world.CreateGameObject("Menu")->AddComponent<MainMenuButtonHandler>();
    menu->rateUsButtonPressed();
    menu->moreAppsButtonPressed();
    menu->privacyPolicyButtonPressed();
    roadside::BuildSettings build = roadside::BuildSettings::Current();
    // Vector equality compares order as well as content, so the pages must open in the order of
    // the three presses.
    EXPECT_EQ(Platform(world).openedUrls(),
              (std::vector<std::string>{"market://details?id=" + world.platform().PackageIdentifier(),
                                        build.developerStorePage, build.privacyPolicyPage}));
    EXPECT_EQ(Platform(world).openedUrls()[0], "market://details?id=com.roadside.test");
}

TEST(MainMenuButtonHandler, PostsItsEventsOnlyWhenAnalyticsArePresent) {
    SceneAssets assets({"Loading"});
    for (bool present : {false, true}) {
        engine::World world(assets.Options());
        if (present) world.CreateGameObject("Analytics")->AddComponent<roadside::FlurryEventsHandler>();
        // The log is static and outlives a world, so it is emptied before the menu exists;
        // GameStart, expected ahead of the button events, has to be logged after this point.
        engine::EventLog::Clear();
        auto* menu = world.CreateGameObject("Menu")->AddComponent<MainMenuButtonHandler>();
        world.StepFrames(1);
        menu->rateUsButtonPressed();
        menu->moreAppsButtonPressed();
        menu->privacyPolicyButtonPressed();
        menu->startLevelSelection();
        std::vector<std::string> expect;
        // Without the handler the list stays empty, so a single posted event fails the first pass.
        if (present) expect = {"GameStart", "RateUsBtn", "MoreGameBtn", "PrivacyBtn", "PlayBtn"};
        std::vector<std::string> posted;
        for (const auto& e : engine::EventLog::All()) posted.push_back(e.name);
        EXPECT_EQ(posted, expect);
    }
}

}  // namespace
