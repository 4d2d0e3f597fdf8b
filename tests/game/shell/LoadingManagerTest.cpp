/*
 * Checks how the loading scene picks its next scene, how long it takes and what it shows
 * meanwhile. The target comes from the store under AFTER_LOADING_SCENE_NAME, and the startup scene
 * replaces it with the main menu. The main menu and GamePlay come after a fixed wait, while the
 * other targets load in the background with a moving bar. The fixture keeps the manager inactive
 * until Open, so the store, time scale and ad handler can be set first, and then counts frames
 * until the active scene changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/PrefsConstants.h"
#include "tests/game/monetisation/AdsFixture.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::LoadingManager;
using roadside::PrefsConstants;
using roadside::testing::LogLines;
using roadside::testing::SceneAssets;

// The scenes a load can end in. The loading scenes themselves are not listed, because the fixture
// creates them in the world by hand.
const std::vector<std::string> kScenes = {"MainMenu", "GamePlay", "Garage", "LevelSelection", "GameComplete"};

// A loading scene named `sceneName` with its progress panel, bar and percentage.
struct LoadingScene {
    LoadingScene(engine::World& w, const std::string& sceneName, bool showLoadingText = false) : world(w) {
        engine::Scene& scene = w.CreateScene(sceneName);
        w.SetActiveScene(&scene);
        panel = w.CreateGameObject("LoadingPanel", nullptr, &scene);
        // Hidden at first, so a panel found active later was shown by the manager.
        panel->SetActive(false);
        slider = w.CreateGameObject("Slider", nullptr, &scene)->AddComponent<engine::Slider>();
        percentage = w.CreateGameObject("Percentage", nullptr, &scene)->AddComponent<engine::Text>();
        engine::GameObject* go = w.CreateGameObject("LoadingManager", nullptr, &scene);
        // Inactive while its references are set; the manager's work begins when Open activates it.
        go->SetActive(false);
        manager = go->AddComponent<LoadingManager>();
        manager->loadingScreen = panel;
        manager->slider = slider;
        manager->loadingPercentage = percentage;
        manager->showLoadingText = showLoadingText;
    }
    void Open() { manager->gameObject().SetActive(true); }
    std::string scene() const { return world.sceneManager().ActiveSceneName(); }
    // Frames until the scene changes (at most `limit`).
    int FramesUntilSceneChange(int limit = 1000) {
        std::string start = scene();
        for (int frame = 1; frame <= limit; ++frame) {
            world.StepFrames(1);
            if (scene() != start) return frame;
        }
        return -1;
    }

    engine::World& world;
    engine::GameObject* panel;
    engine::Slider* slider;
    engine::Text* percentage;
    LoadingManager* manager;
};

TEST(LoadingManager, FixedWaitsRunOnRealTimeWhateverTheTimeScale) {
    struct Case {
        const char* loadingScene;
        const char* stored;  // null: a fresh install
        float timeScale;
        const char* expectScene;
        // At 60 frames a second, 120 frames are a wait of 2 seconds and 240 are one of 4. The
        // figures are the same for a time scale of 0.01.
        int expectFrames;  // real seconds * 60
    } cases[] = {
        {"Loading", nullptr, 1, "MainMenu", 120},           {"Loading", "MainMenu", 0.01f, "MainMenu", 120},
        {"Loading", "GamePlay", 1, "GamePlay", 240},        {"Loading", "GamePlay", 0.01f, "GamePlay", 240},
        {"StartupLoading", "GamePlay", 1, "MainMenu", 120},
    };
    for (const Case& c : cases) {
        SceneAssets assets(kScenes);
        engine::World world(assets.Options());
        // A null entry leaves the key unset, which is not the same as storing an empty name.
        if (c.stored) world.store().SetString(PrefsConstants::AFTER_LOADING_SCENE_NAME, c.stored);
        LoadingScene loading(world, c.loadingScene);
        // At 0.01, a wait on scaled time would take 12000 frames in place of 120, far past the
        // limit of 1000, and the scene would never change.
        engine::Time::setTimeScale(c.timeScale);
        loading.Open();
        int frames = loading.FramesUntilSceneChange();
        EXPECT_EQ(loading.scene(), c.expectScene)
            << c.loadingScene << " " << (c.stored ? c.stored : "(none)");
        EXPECT_NEAR(frames, c.expectFrames, 1) << c.loadingScene << " " << (c.stored ? c.stored : "(none)");
    }
}

TEST(LoadingManager, TheStartupSceneAlwaysLeadsToTheMainMenu) {
    SceneAssets assets(kScenes);
    engine::World world(assets.Options());
    // A target other than the main menu is stored on purpose, so the check below can see it being
    // replaced.
    world.store().SetString(PrefsConstants::AFTER_LOADING_SCENE_NAME, "Garage");
    LoadingScene loading(world, "StartupLoading");
    loading.Open();
    // No frame is stepped after Open, so the choice of target and the hiding of the widgets must
    // happen as the manager wakes.
    EXPECT_TRUE(loading.manager->fromStartUpScene());
    EXPECT_EQ(world.store().GetString(PrefsConstants::AFTER_LOADING_SCENE_NAME), "MainMenu");
    EXPECT_FALSE(loading.panel->activeSelf());
    EXPECT_FALSE(loading.slider->gameObject().activeSelf());
    EXPECT_FALSE(loading.percentage->gameObject().activeSelf());
}

TEST(LoadingManager, TheStationWaitShowsAStillBarOnlyWhenAskedTo) {
    for (bool show : {false, true}) {
        SceneAssets assets(kScenes);
        engine::World world(assets.Options());
        world.store().SetString(PrefsConstants::AFTER_LOADING_SCENE_NAME, "GamePlay");
        LoadingScene loading(world, "Loading", show);
        loading.Open();
        EXPECT_EQ(loading.slider->gameObject().activeSelf(), show);
        EXPECT_EQ(loading.percentage->gameObject().activeSelf(), show);
        // 200 frames stay inside the wait of 240, so the loading scene and its slider still exist
        // when they are read below.
        world.StepFrames(200);
        EXPECT_EQ(loading.slider->value(), 0) << "the bar does not move during the fixed wait";
        EXPECT_FALSE(loading.panel->activeSelf());
    }
}

TEST(LoadingManager, OtherScenesLoadInTheBackgroundWithProgress) {
    for (const char* target : {"Garage", "LevelSelection", "GameComplete"}) {
        SceneAssets assets(kScenes);
        engine::World world(assets.Options());
        world.store().SetString(PrefsConstants::AFTER_LOADING_SCENE_NAME, target);
        LoadingScene loading(world, "Loading");
        loading.Open();
        EXPECT_TRUE(loading.panel->activeSelf()) << target;
        std::vector<std::string> shown;
        // Starts below 0, so the first reading passes even when the bar is still empty.
        float last = -1;
        // The bar and the text belong to the loading scene, so the scene is checked before each
        // reading. The cap of 100 readings ends the loop if the load never finishes.
        while (loading.scene() == "Loading" && shown.size() < 100) {
            shown.push_back(loading.percentage->text());
            EXPECT_GE(loading.slider->value(), last) << target;
            last = loading.slider->value();
            world.StepFrames(1);
        }
        EXPECT_EQ(loading.scene(), target);
        // At least three readings are wanted, so a load that switches scenes in its first frames
        // does not pass as one with progress.
        ASSERT_GT(shown.size(), 2u) << target;
        for (const std::string& p : shown) {
            // Asserted before the parse, which cuts off the last character on the understanding
            // that it is the percent sign.
            ASSERT_EQ(p.back(), '%') << p;
            int n = std::stoi(p.substr(0, p.size() - 1));
            EXPECT_GE(n, 0);
            EXPECT_LE(n, 100);
        }
    }
}

TEST(LoadingManager, AMissingSceneLeadsBackToTheMainMenu) {
    SceneAssets assets(kScenes);
    engine::World world(assets.Options());
    world.store().SetString(PrefsConstants::AFTER_LOADING_SCENE_NAME, "NoSuchScene");
    LogLines log;
    LoadingScene loading(world, "Loading");
    loading.Open();
    // A change within 30 frames comes well before the 120 of the shortest fixed wait, so a missing
    // scene must not be waited for. No change at all would give -1 and fail.
    EXPECT_GT(loading.FramesUntilSceneChange(30), 0);
    EXPECT_EQ(loading.scene(), "MainMenu");
}

TEST(LoadingManager, AsksForTheAdOfEachFixedWait) {
    // With a video ready, "back to home" shows the plain video; the gameplay's loading ad is
    // always an interstitial, scheduled on the ad handler.
    struct Case {
        const char* loadingScene;
        const char* stored;
        std::vector<std::string> videos;
        bool interstitialScheduled;
    } cases[] = {
        {"StartupLoading", nullptr, {"plain"}, false},
        {"Loading", "MainMenu", {}, false},
        {"Loading", "GamePlay", {}, true},
    };
    for (const Case& c : cases) {
        // The recorder is made anew for each case, so videos from one case do not add to the list
        // of the next.
        roadside::testing::RecordedAds ads;
        ads->videoReady = true;
        SceneAssets assets(kScenes);
        engine::World world(assets.Options());
        if (c.stored) world.store().SetString(PrefsConstants::AFTER_LOADING_SCENE_NAME, c.stored);
        LoadingScene loading(world, c.loadingScene);
        // The ad handler must exist before Open, because the results are read with no frame in
        // between and the ad is asked for as the manager wakes.
        auto* handler = world.CreateGameObject("AdsHandler", nullptr, world.activeScene())
                            ->AddComponent<roadside::AdsHandler>();
        loading.Open();
        EXPECT_EQ(ads.Videos(), c.videos) << c.loadingScene;
        // The scheduled interstitial is not among the videos, so it is looked for in the handler's
        // own flag.
        EXPECT_EQ(handler->loadChartboost, c.interstitialScheduled) << c.loadingScene;
    }
}

}  // namespace
