/*
 * Checks how the level screen opens and locks its buttons, counts the levels and starts play. The
 * fixture builds a row of buttons and an inactive manager, and a test adjusts the store or the
 * layout before it wakes the manager with Start. The unlocked count comes in through the store,
 * and the number of levels goes back out through it under TOTAL_LEVELS. Buttons are addressed by
 * index from 0, while the fixture's names start at Level1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/shell/LevelManager.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SelectionScreensManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::LevelManager;
using roadside::PrefsConstants;
using roadside::testing::Hidden;
using roadside::testing::SceneAssets;

// `count` level buttons under one parent, each with a caption (child 0) and a lock icon
// (child 1); `hidden` lists the buttons the scene leaves inactive.
struct LevelButtons {
    LevelButtons(engine::World& w, int count, std::vector<int> hidden = {}) : world(w) {
        parent = w.CreateGameObject("LevelButtons");
        for (int i = 0; i < count; ++i) {
            engine::GameObject* b = w.CreateGameObject("Level" + std::to_string(i + 1), &parent->transform());
            b->AddComponent<engine::Button>();
            // The order of creation sets the child index, so the label has to come before the
            // lock: LockShown reads child 1.
            w.CreateGameObject("Label", &b->transform());
            w.CreateGameObject("Lock", &b->transform());
            buttons.push_back(b);
        }
        // The list holds indices and not names: {2, 4} hides Level3 and Level5.
        for (int h : hidden) buttons[static_cast<size_t>(h)]->SetActive(false);
        // The manager sleeps until Start, which leaves a test time to choose another layout before
        // the buttons are collected.
        engine::GameObject* go = Hidden(w, "LevelManager");
        manager = go->AddComponent<LevelManager>();
        manager->simpleButtonsParent = parent;
    }
    // Activation wakes the manager, and the frame after it lets the rest of its start-up run
    // before a test looks at the buttons.
    void Start() {
        manager->gameObject().SetActive(true);
        world.StepFrames(1);
    }
    bool Open(int i) const {
        return buttons[static_cast<size_t>(i)]->GetComponent<engine::Button>()->interactable;
    }
    // Reads the icon's own flag, so the answer does not depend on whether the button above it is
    // active.
    bool LockShown(int i) const {
        return buttons[static_cast<size_t>(i)]->transform().GetChild(1)->gameObject().activeSelf();
    }

    engine::World& world;
    engine::GameObject* parent;
    std::vector<engine::GameObject*> buttons;
    LevelManager* manager;
};

TEST(LevelManager, LevelsUpToTheUnlockedCountAreOpen) {
    struct Case {
        // The first level is open without being counted, so 0 unlocked opens 1 button and 4 open
        // 5. A count of 20 opens no more than the 10 there are, and -1 opens none.
        int unlocked, buttons, expectOpen;
    } cases[] = {{0, 10, 1}, {4, 10, 5}, {9, 10, 10}, {20, 10, 10}, {-1, 10, 0}};
    for (const Case& c : cases) {
        engine::World world;
        world.store().SetInt(PrefsConstants::UNLOCKED_LEVELS_COUNT, c.unlocked);
        LevelButtons levels(world, c.buttons);
        levels.Start();
        for (int i = 0; i < c.buttons; ++i) {
            bool open = i < c.expectOpen;
            EXPECT_EQ(levels.Open(i), open) << "unlocked " << c.unlocked << ", level " << i;
            EXPECT_EQ(levels.LockShown(i), !open) << "unlocked " << c.unlocked << ", level " << i;
        }
        EXPECT_EQ(world.store().GetInt(PrefsConstants::TOTAL_LEVELS), c.buttons);
    }
}

TEST(LevelManager, RefreshingTheLockFollowsTheStore) {
    engine::World world;
    LevelButtons levels(world, 4);
    levels.Start();
    EXPECT_FALSE(levels.Open(2));
    // A count of 2 opens the indices 0, 1 and 2, so index 2 changes while index 3 stays locked.
    // The manager is then asked to refresh its locks by hand.
    world.store().SetInt(PrefsConstants::UNLOCKED_LEVELS_COUNT, 2);
    levels.manager->manageUiLock();
    EXPECT_TRUE(levels.Open(2));
    EXPECT_FALSE(levels.LockShown(2));
    EXPECT_FALSE(levels.Open(3));
}

TEST(LevelManager, HiddenButtonsLeaveEmptySlotsThatStillCountAsLevels) {
    engine::World world;
    // With 9 unlocked, the open range covers all 6 slots, so the two empty ones are within it and
    // must be passed over.
    world.store().SetInt(PrefsConstants::UNLOCKED_LEVELS_COUNT, 9);
    LevelButtons levels(world, 6, {2, 4});
    levels.Start();
    // The four shown buttons fill the first slots in child order; the empty slots are skipped.
    std::vector<std::string> names;
    // An empty slot is written as an empty name, so the comparison also shows where the gaps are.
    for (auto& l : levels.manager->levels()) names.push_back(l ? l->name : "");
    EXPECT_EQ(names, (std::vector<std::string>{"Level1", "Level2", "Level4", "Level6", "", ""}));
    EXPECT_EQ(world.store().GetInt(PrefsConstants::TOTAL_LEVELS), 6) << "the array's length, empty slots too";
}

TEST(LevelManager, TheScrollLayoutReplacesThePlainOne) {
    engine::World world;
    LevelButtons levels(world, 3);
    engine::GameObject* scrollView = Hidden(world, "ScrollView");
    engine::GameObject* scrollButtons = world.CreateGameObject("Content", &scrollView->transform());
    // Seven entries against three plain buttons, so the stored total tells which layout was
    // counted. These entries have no button, caption or lock, and the manager has to cope with
    // that.
    for (int i = 0; i < 7; ++i)
        world.CreateGameObject("Level" + std::to_string(i), &scrollButtons->transform());
    levels.manager->levelSelectionType = LevelManager::LevelSelectionType::ScrollViewButtons;
    levels.manager->scrollViewButtonsParent = scrollButtons;
    levels.manager->scrollView = scrollView;
    levels.Start();
    EXPECT_TRUE(scrollView->activeSelf());
    EXPECT_FALSE(levels.parent->activeSelf());
    EXPECT_EQ(world.store().GetInt(PrefsConstants::TOTAL_LEVELS), 7);
}

TEST(LevelManager, ALevelButtonStoresItsLevelAndStartsPlay) {
    SceneAssets assets({"Loading"});
    engine::World world(assets.Options());
    engine::GameObject* screens = Hidden(world, "SelectionScreensManager");
    auto* selection = screens->AddComponent<roadside::SelectionScreensManager>();
    // The panels are filled in while the object is inactive, so the component finds all three of
    // them when it wakes.
    selection->noticeScreen = Hidden(world, "Notice");
    selection->levelSelectionPanel = world.CreateGameObject("Levels");
    selection->gameModePanel = Hidden(world, "Modes");
    screens->SetActive(true);
    LevelButtons levels(world, 5);
    levels.Start();
    // The number is stored as it was given: 3 goes in and SELECTED_LEVEL reads 3, with no shift to
    // the names that start at 1.
    levels.manager->selectLevel(3);
    world.StepFrames(1);
    EXPECT_EQ(world.store().GetInt(PrefsConstants::SELECTED_LEVEL), 3);
    EXPECT_EQ(world.store().GetString(PrefsConstants::AFTER_LOADING_SCENE_NAME), "GamePlay");
    EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Loading");
}

}  // namespace
