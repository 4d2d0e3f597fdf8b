/*
 * Builds a result scene for a given level status and checks what follows: the screen and sound,
 * the rate-us counter, and the buttons for next level, restart and home. The status travels
 * through a static member of GameManager, and the counter and selected level live in the world's
 * store, so they outlast a single scene. The three buttons store the name of the scene to reach
 * after Loading and put the time scale back to 1. The handler does its work as it wakes, so the
 * fixture has everything in place before it activates the objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/EventLog.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "game/gameplay/GameManager.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/shell/GameCompleteButtonHandler.h"
#include "game/shell/GameSettings.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/RateDialogButtonHandler.h"
#include "game/shell/RateUsDialog.h"
#include "game/shell/SoundManager.h"
#include "tests/game/monetisation/AdsFixture.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::GameCompleteButtonHandler;
using roadside::GameManager;
using roadside::LevelCompleteStatus;
using roadside::PrefsConstants;
using roadside::testing::Hidden;
using roadside::testing::SceneAssets;

// The result scene as its file builds it: sounds, the rate-us counter, both screens hidden.
struct ResultScene {
    explicit ResultScene(engine::World& w, LevelCompleteStatus status) : world(w) {
        // The status must be set before the handler is activated below, since the handler picks
        // its screen on waking.
        GameManager::levelCompleteStatus = status;
        sounds = w.CreateGameObject("SoundManager")->AddComponent<roadside::SoundManager>();
        engine::GameObject* holder = Hidden(w, "Prefabs");
        engine::GameObject* dialog = w.CreateGameObject("RateUsDialog", &holder->transform());
        dialog->AddComponent<roadside::RateDialogButtonHandler>();
        // This object and the handler's are created inactive, so that the template and the two
        // screens are set before either component wakes.
        engine::GameObject* rateObject = Hidden(w, "RateUs");
        rate = rateObject->AddComponent<roadside::RateUsDialog>();
        rate->rateUsDialogTemplate = dialog;
        complete = Hidden(w, "LevelCompleteScreen");
        failed = Hidden(w, "LevelFailedScreen");
        engine::GameObject* go = Hidden(w, "GameCompleteButtonHandler");
        handler = go->AddComponent<GameCompleteButtonHandler>();
        handler->levelCompleteScreen = complete;
        handler->levelFailedScreen = failed;
        // The counter is up before the result screen reports to it.
        rateObject->SetActive(true);
        go->SetActive(true);
    }
    // The status is shared by the whole program. Without this reset, a Fail set here would still
    // be in force for the next test.
    ~ResultScene() { GameManager::levelCompleteStatus = LevelCompleteStatus::Successful; }

    engine::World& world;
    roadside::SoundManager* sounds;
    roadside::RateUsDialog* rate;
    engine::GameObject *complete, *failed;
    GameCompleteButtonHandler* handler;
};

TEST(GameCompleteButtonHandler, ShowsTheResultOfTheLevelThatEnded) {
    // The event sounds are static settings as well, so the current ones are kept here and put back
    // at the end of the test.
    engine::AudioClip* success = roadside::GameSettings::getSuccessfulEventSound();
    engine::AudioClip* failure = roadside::GameSettings::getUnSuccessfulEventSound();
    // Generated clips spare the test a sound file, and they make sure that both outcomes have
    // something to play.
    roadside::GameSettings::SetSuccessfulEventSound(
        engine::AudioClip::Generate("test-win", 1, 22050, [](float) { return 0.1f; }));
    roadside::GameSettings::SetUnSuccessfulEventSound(
        engine::AudioClip::Generate("test-lose", 1, 22050, [](float) { return 0.1f; }));
    struct Case {
        LevelCompleteStatus status;
        bool completeShown;
        // The value expected when starting from an empty store: a success leaves 1 and a failure
        // leaves -1.
        int count;
    } cases[] = {{LevelCompleteStatus::Successful, true, 1}, {LevelCompleteStatus::Fail, false, -1}};
    for (const Case& c : cases) {
        engine::World world;
        ResultScene scene(world, c.status);
        EXPECT_EQ(scene.complete->activeSelf(), c.completeShown);
        // One screen is shown and the other stays hidden, so a handler that opens both fails here.
        EXPECT_EQ(scene.failed->activeSelf(), !c.completeShown);
        EXPECT_EQ(world.store().GetInt(PrefsConstants::RATE_US_DIALOG_COUNT), c.count);
        EXPECT_TRUE(scene.sounds->eventSource()->isPlaying());
    }
    roadside::GameSettings::SetSuccessfulEventSound(success);
    roadside::GameSettings::SetUnSuccessfulEventSound(failure);
}

TEST(GameCompleteButtonHandler, TwoCompletionsInARowAskForARatingOnTheSecond) {
    engine::World world;
    {
        // The fixture ends with this block, but the world and its store stay, so the second result
        // finds the count that the first one left.
        ResultScene first(world, LevelCompleteStatus::Successful);
        EXPECT_EQ(first.rate->openDialog(), nullptr);
    }
    ResultScene second(world, LevelCompleteStatus::Successful);
    EXPECT_NE(second.rate->openDialog(), nullptr);
}

TEST(GameCompleteButtonHandler, NextLevelStaysWithinTheLevels) {
    // Levels count from 0. Of 10 levels, 9 is the last and stays 9, while 3 moves on to 4. In the
    // same way 3 of 4 and 0 of 1 are already the last and stay. With no total stored, 9 stays 9
    // too, and a stored -5 ends up at 0.
    struct Case {
        int selected;
        int totalLevels;  // -1: none stored
        int expect;
    } cases[] = {{9, 10, 9}, {9, -1, 9}, {3, 10, 4}, {3, 4, 3}, {0, 1, 0}, {-5, 10, 0}};
    for (const Case& c : cases) {
        SceneAssets assets({"Loading"});
        engine::World world(assets.Options());
        world.store().SetInt(PrefsConstants::SELECTED_LEVEL, c.selected);
        // The missing total is tested by not writing the key, since a stored -1 would be a
        // different case.
        if (c.totalLevels >= 0) world.store().SetInt(PrefsConstants::TOTAL_LEVELS, c.totalLevels);
        ResultScene scene(world, LevelCompleteStatus::Successful);
        // Slowed first, as otherwise the check for 1 would pass even if the button did nothing to
        // the scale.
        engine::Time::setTimeScale(0.01f);
        scene.handler->NextLevelBtnClicked();
        EXPECT_EQ(world.store().GetInt(PrefsConstants::SELECTED_LEVEL), c.expect)
            << c.selected << "/" << c.totalLevels;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        // The selected level and the time scale are already right at the click, but the scene
        // change needs a frame before the active scene can be read.
        world.StepFrames(1);
        EXPECT_EQ(world.store().GetString(PrefsConstants::AFTER_LOADING_SCENE_NAME), "LevelSelection");
        EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Loading");
    }
}

TEST(GameCompleteButtonHandler, RestartAndHomeRestoreSpeedAndSound) {
    struct Case {
        // A pointer to a member function lets both buttons run through the same checks; it is
        // called on the fixture's handler.
        void (GameCompleteButtonHandler::*press)();
        const char* target;
    } cases[] = {
        {&GameCompleteButtonHandler::RestartBtnClicked, "GamePlay"},
        {&GameCompleteButtonHandler::BackToHomeBtnClicked, "MainMenu"},
    };
    for (const Case& c : cases) {
        SceneAssets assets({"Loading"});
        engine::World world(assets.Options());
        ResultScene scene(world, LevelCompleteStatus::Fail);
        // Speed and volume are both moved away from 1 before the press, so the checks can tell a
        // restored value from an untouched one.
        engine::Time::setTimeScale(0.01f);
        world.audio().SetMasterVolume(0);
        (scene.handler->*c.press)();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(world.audio().masterVolume(), 1.0f);
        world.StepFrames(1);
        EXPECT_EQ(world.store().GetString(PrefsConstants::AFTER_LOADING_SCENE_NAME), c.target);
    }
}

TEST(GameCompleteButtonHandler, HomeFromTheResultAsksForTheAdButPostsNoEvent) {
    roadside::testing::RecordedAds ads;
    ads->videoReady = true;
    SceneAssets assets({"Loading"});
    engine::World world(assets.Options());
    world.CreateGameObject("Ads")->AddComponent<roadside::AdsHandler>();
    world.CreateGameObject("Analytics")->AddComponent<roadside::FlurryEventsHandler>();
    ResultScene scene(world, LevelCompleteStatus::Successful);
    // Cleared once the scene is up, so only events posted by the button itself can show in the
    // log.
    engine::EventLog::Clear();
    scene.handler->BackToHomeBtnClicked();
    EXPECT_EQ(ads.Videos(), (std::vector<std::string>{"plain"}));
    // The home button of the pause screen posts a HomeBtn event, but the one on the result screen
    // must leave the log empty.
    EXPECT_TRUE(engine::EventLog::All().empty());
}

}  // namespace
