/*
 * Checks the selection scene: its panels, the free mode lock and the ways out of it.
 * SelectionScene wires the manager to three panels and lets one frame pass, after which the tests
 * press its buttons by calling the methods. Leaving stores the target scene's name and switches to
 * the loading scene, so results are read from the store and the active scene name. Values the
 * scene resets or reads on opening must be stored before SelectionScene is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SelectionScreensManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::PrefsConstants;
using roadside::SelectionScreensManager;
using roadside::testing::Hidden;
using roadside::testing::SceneAssets;

// The scene as it stands once opened: the mode panel is visible, while the notice and the level
// panel are hidden.
struct SelectionScene {
    explicit SelectionScene(engine::World& w) : world(w) {
        notice = Hidden(w, "NoticeScreen");
        levels = Hidden(w, "LevelSelectionPanel");
        modes = w.CreateGameObject("GameModePanel");
        engine::GameObject* go = Hidden(w, "SelectionScreensManager");
        manager = go->AddComponent<SelectionScreensManager>();
        manager->noticeScreen = notice;
        manager->levelSelectionPanel = levels;
        manager->gameModePanel = modes;
        // Wakes the manager after its panels are assigned; the frame below lets it finish
        // starting.
        go->SetActive(true);
        w.StepFrames(1);
    }
    engine::Store& store() { return world.store(); }
    engine::World& world;
    engine::GameObject *notice, *levels, *modes;
    SelectionScreensManager* manager;
};

TEST(SelectionScreensManager, OpeningTheSceneResetsTheLevelAndFreeMode) {
    engine::World world;
    // Non-zero values, so the zeros checked below can only come from the reset.
    world.store().SetInt(PrefsConstants::SELECTED_LEVEL, 6);
    world.store().SetInt(PrefsConstants::FREE_MODE, 1);
    SelectionScene scene(world);
    // The default of -1 tells a stored zero apart from a missing key.
    EXPECT_EQ(world.store().GetInt(PrefsConstants::SELECTED_LEVEL, -1), 0);
    EXPECT_EQ(world.store().GetInt(PrefsConstants::FREE_MODE, -1), 0);
}

TEST(SelectionScreensManager, FreeModeOpensOnlyOnceEnoughLevelsAreUnlocked) {
    struct Case {
        // Reaching the number is enough: 5 of 5 and 0 of 0 open, 4 of 5 does not.
        int unlocked, needed;
        bool opens;
    } cases[] = {{4, 5, false}, {5, 5, true}, {9, 5, true}, {0, 0, true}, {2, 3, false}};
    for (const Case& c : cases) {
        SceneAssets assets({"Loading"});
        engine::World world(assets.Options());
        world.store().SetInt(PrefsConstants::UNLOCKED_LEVELS_COUNT, c.unlocked);
        SelectionScene scene(world);
        // Set after the manager has started, so the limit has to be read when the button is
        // pressed.
        scene.manager->levelToUnlockForFreeMode = c.needed;
        scene.manager->startFreeMode();
        world.StepFrames(1);
        std::string where = std::to_string(c.unlocked) + " of " + std::to_string(c.needed);
        if (c.opens) {
            EXPECT_EQ(world.store().GetInt(PrefsConstants::FREE_MODE), 1) << where;
            EXPECT_EQ(world.store().GetString(PrefsConstants::AFTER_LOADING_SCENE_NAME), "GamePlay") << where;
            EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Loading") << where;
        } else {
            EXPECT_TRUE(scene.notice->activeSelf()) << where;
            EXPECT_EQ(world.store().GetInt(PrefsConstants::FREE_MODE), 0) << where;
            // A refusal must leave no target behind, or the next loading scene would follow it.
            EXPECT_FALSE(world.store().HasKey(PrefsConstants::AFTER_LOADING_SCENE_NAME)) << where;
            scene.manager->NoticeOkButton();
            EXPECT_FALSE(scene.notice->activeSelf()) << where;
        }
    }
}

TEST(SelectionScreensManager, ShowsOnePanelAtATime) {
    engine::World world;
    SelectionScene scene(world);
    // Starts from the mode panel being visible, so this also checks that the other panel is
    // closed.
    scene.manager->showLevelSelectionPanel();
    EXPECT_TRUE(scene.levels->activeSelf());
    EXPECT_FALSE(scene.modes->activeSelf());
    scene.manager->showGameModePanel();
    EXPECT_FALSE(scene.levels->activeSelf());
    EXPECT_TRUE(scene.modes->activeSelf());
}

TEST(SelectionScreensManager, EachWayOutStoresItsTarget) {
    struct Case {
        void (SelectionScreensManager::*press)();
        const char* target;
    } cases[] = {
        {&SelectionScreensManager::startGamePlay, "GamePlay"},
        {&SelectionScreensManager::backToMainMenu, "MainMenu"},
        {&SelectionScreensManager::backToGarage, "Garage"},
    };
    for (const Case& c : cases) {
        // Only the loading scene is provided, as the targets are stored and not loaded here.
        SceneAssets assets({"Loading"});
        engine::World world(assets.Options());
        SelectionScene scene(world);
        (scene.manager->*c.press)();
        // The scene change is looked up after a frame, as in the free mode test.
        world.StepFrames(1);
        EXPECT_EQ(world.store().GetString(PrefsConstants::AFTER_LOADING_SCENE_NAME), c.target);
        EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Loading");
    }
}

}  // namespace
