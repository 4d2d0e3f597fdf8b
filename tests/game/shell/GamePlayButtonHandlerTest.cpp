/*
 * Checks the pause screen's buttons: pausing slows the game to 0.01 and mutes it, and resuming,
 * restarting or going home brings speed and volume back to 1. Restart and home also store a target
 * scene and go there through Loading. The tests call the click methods directly and read the
 * global time scale and the world's volume right after, while a scene change is read after a
 * frame. The last test follows the ads and events that the clicks give rise to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/EventLog.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/shell/GamePlayButtonHandler.h"
#include "game/shell/PrefsConstants.h"
#include "tests/game/monetisation/AdsFixture.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::GamePlayButtonHandler;
using roadside::PrefsConstants;
using roadside::testing::Hidden;
using roadside::testing::LogLines;
using roadside::testing::SceneAssets;

// Sets the screen while the object is inactive and wakes the handler afterwards. Null is allowed
// and stands for a scene without a pause screen.
GamePlayButtonHandler* PauseHandler(engine::World& w, engine::GameObject* pauseScreen) {
    engine::GameObject* go = Hidden(w, "GamePlayButtonHandler");
    auto* h = go->AddComponent<GamePlayButtonHandler>();
    h->pauseScreen = pauseScreen;
    go->SetActive(true);
    return h;
}

TEST(GamePlayButtonHandler, PauseSlowsAndSilencesTheGameAndResumePutsBothBack) {
    engine::World world;
    engine::GameObject* screen = Hidden(world, "PauseScreen");
    GamePlayButtonHandler* pause = PauseHandler(world, screen);
    // No frame is stepped between the clicks and the checks, so each effect has to be there when
    // the call returns.
    pause->PauseBtnClicked();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
    EXPECT_FLOAT_EQ(world.audio().masterVolume(), 0.0f);
    pause->ResumeBtnClicked();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(world.audio().masterVolume(), 1.0f);
}

TEST(GamePlayButtonHandler, AMissingPauseScreenIsReportedAndThePauseStillHappens) {
    engine::World world;
    GamePlayButtonHandler* pause = PauseHandler(world, nullptr);
    LogLines log;
    pause->PauseBtnClicked();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
    pause->ResumeBtnClicked();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Two clicks give two reports: the missing screen is logged again on resume and not just the
    // first time.
    EXPECT_EQ(log.Count("Pause Screen Missing!!!"), 2);
}

TEST(GamePlayButtonHandler, LeavingThePauseRestoresSpeedAndSound) {
    struct Case {
        void (GamePlayButtonHandler::*press)();
        const char* target;
    } cases[] = {
        {&GamePlayButtonHandler::RestartBtnClicked, "GamePlay"},
        {&GamePlayButtonHandler::BackToHomeBtnClicked, "MainMenu"},
    };
    for (const Case& c : cases) {
        SceneAssets assets({"Loading"});
        engine::World world(assets.Options());
        GamePlayButtonHandler* pause = PauseHandler(world, Hidden(world, "PauseScreen"));
        // The game is paused first, so that leaving has a lowered speed and a muted sound to
        // restore.
        pause->PauseBtnClicked();
        (pause->*c.press)();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << c.target;
        EXPECT_FLOAT_EQ(world.audio().masterVolume(), 1.0f) << c.target;
        // The active scene changes with a frame step, unlike speed and sound, which are checked
        // straight after the press.
        world.StepFrames(1);
        EXPECT_EQ(world.store().GetString(PrefsConstants::AFTER_LOADING_SCENE_NAME), c.target);
        EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Loading");
    }
}

TEST(GamePlayButtonHandler, AdsAndEventsOfThePauseScreen) {
    roadside::testing::RecordedAds ads;
    ads->videoReady = true;
    SceneAssets assets({"Loading"});
    engine::World world(assets.Options());
    world.CreateGameObject("Ads")->AddComponent<roadside::AdsHandler>();
    world.CreateGameObject("Analytics")->AddComponent<roadside::FlurryEventsHandler>();
    GamePlayButtonHandler* pause = PauseHandler(world, Hidden(world, "PauseScreen"));
    // Cleared after the setup, so the log holds only what the three clicks post.
    engine::EventLog::Clear();
    pause->PauseBtnClicked();
    pause->ResumeBtnClicked();
    pause->BackToHomeBtnClicked();
    // Pause: the skippable video; home: the one that cannot be skipped.
    EXPECT_EQ(ads.Videos(), (std::vector<std::string>{"skippable", "plain"}));
    // Three clicks leave a single event, the one for going home, so pausing and resuming must not
    // post. The size is asserted because the next line reads the first entry.
    ASSERT_EQ(engine::EventLog::All().size(), 1u);
    EXPECT_EQ(engine::EventLog::All()[0].name, "HomeBtn");
}

}  // namespace
