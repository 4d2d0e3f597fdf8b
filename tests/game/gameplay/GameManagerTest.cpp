/*
 * Runs a GameManager through a level in a small world built by hand and checks what it leaves
 * behind: stored progress and coins, dialogs, time scale, active scene, chosen vehicle, navigation
 * guide and ads. Level creates the objects with the manager inactive, the test then writes store
 * keys and manager fields, and Begin activates the manager so that it starts from those values.
 * The level status, the instance, the development switch and the time scale are static, so they
 * are not tied to one test's world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "game/gameplay/GameManager.h"
#include "tests/game/gameplay/ResultSceneAssets.h"
#include "tests/game/monetisation/AdsFixture.h"

namespace {

using roadside::GameManager;
using roadside::LevelCompleteStatus;
using roadside::testing::LogLines;
using roadside::testing::ResultSceneAssets;

// Until the navigation guide's own class is in the build, a stand-in registered under its name;
// once the real one exists it is used instead.
class NavigationStandIn : public engine::Component {};

// Looks the type up by name first, so after one registration later calls find that same entry and
// the name is not registered twice, however many vehicles and tests ask for it.
const engine::TypeInfo& NavigationType() {
    if (const engine::TypeInfo* real = engine::TypeRegistry::Get().Find("MapLiveNavigationSystem"))
        return *real;
    return engine::TypeRegistry::Get().Register<NavigationStandIn>("MapLiveNavigationSystem");
}

// A gameplay scene's manager with its dialogs, camera and `vehicles` player objects, the way
// the scene places them (dialogs hidden, every vehicle active until the manager chooses).
struct Level {
    // The vehicle count may be 0, which leaves the manager with an empty player list. Every
    // vehicle gets a guide of its own as a child, and guides[i] belongs to players[i].
    explicit Level(engine::World& w, int vehicles = 2) : world(w) {
        auto hidden = [&](const std::string& name) {
            engine::GameObject* go = world.CreateGameObject(name);
            go->SetActive(false);
            return go;
        };
        complete = hidden("GameCompleteDialog");
        failed = hidden("GameFailedDialog");
        objective = hidden("ObjectiveScreen");
        for (int i = 0; i < vehicles; ++i) {
            engine::GameObject* car = world.CreateGameObject("Vehicle" + std::to_string(i));
            players.push_back(car);
            engine::GameObject* guide = world.CreateGameObject("Guide", &car->transform());
            // Added through its type record rather than as a template argument, because the class
            // behind the name is known only at run time.
            guide->AddComponent(NavigationType());
            guides.push_back(guide);
        }
        engine::GameObject* go = world.CreateGameObject("GameManager");
        go->SetActive(false);  // fields first, as a scene load sets them before Awake
        manager = go->AddComponent<GameManager>();
        manager->gameCompleteDialog = complete;
        manager->gameFailedDialog = failed;
        manager->objectiveScreen = objective;
        manager->mainCamera = world.CreateGameObject("Main Camera");
        // The order matters: the stored SelectedVehicle number is an index into this list.
        for (auto* p : players) manager->playersArray.emplace_back(p);
    }
    // Activates the manager and runs one frame. Store values and fields that the manager reads at
    // start-up must be set before this call.
    void Begin() {
        manager->gameObject().SetActive(true);
        world.StepFrames(1);
    }
    engine::Store& store() { return world.store(); }

    // Only a reference, so the World has to be declared before the Level and outlive it.
    engine::World& world;
    // Plain pointers to objects that live in the world. They dangle once their scene is unloaded,
    // so a test that goes through a scene change must take an engine::Ref beforehand.
    engine::GameObject *complete, *failed, *objective;
    std::vector<engine::GameObject*> players, guides;
    GameManager* manager;
};

// Unlocking needs two things: the level played is the newest one, and it is not the last. With
// level 3 of 9 and 3 unlocked the count becomes 4; with 3 levels in total it stays 3; replaying
// level 3 with 5 unlocked leaves 5. The 1000 coins are paid in all of these cases.
TEST(GameManager, CompletionUnlocksOnlyTheNextLevelOfTheNewestAndAlwaysPays) {
    struct Case {
        const char* name;
        int level, unlocked, totalLevels;  // totalLevels < 0: never stored
        int expectUnlocked;
    } cases[] = {
        {"newest level", 3, 3, 9, 4},
        {"newest level, last of the game", 3, 3, 3, 3},
        {"replay of an earlier level", 3, 5, 9, 5},
        {"no stored level count: 9 levels", 3, 3, -1, 4},
        {"no stored level count, level 8", 8, 8, -1, 9},
        {"no stored level count, level 9", 9, 9, -1, 9},
        {"first level of a fresh install", 0, 0, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        engine::World world;
        Level level(world);
        level.store().SetInt("SelectedLevel", c.level);
        level.store().SetInt("UnlockedLevelsCount", c.unlocked);
        // When the key is left out the manager has to assume 9 levels, which is why level 8 still
        // unlocks 9 while level 9 unlocks nothing more.
        if (c.totalLevels >= 0) level.store().SetInt("TotalLevels", c.totalLevels);
        level.store().SetInt("TotalCoins", 250);
        // The status is static and keeps its value from the case before, so it is set to the
        // opposite outcome to show that completion really changes it.
        GameManager::levelCompleteStatus = LevelCompleteStatus::Fail;
        level.Begin();
        EXPECT_EQ(level.manager->currentLevelNo, c.level);

        level.manager->LevelCompleted();
        EXPECT_EQ(level.store().GetInt("UnlockedLevelsCount"), c.expectUnlocked);
        EXPECT_EQ(level.store().GetInt("TotalCoins"), 1250);
        // Finishing a level moves the unlocked count but not the selection.
        EXPECT_EQ(level.store().GetInt("SelectedLevel"), c.level);
        EXPECT_TRUE(level.complete->activeSelf());
        EXPECT_FALSE(level.failed->activeSelf());
        EXPECT_EQ(GameManager::levelCompleteStatus, LevelCompleteStatus::Successful);
        // The pause is a very slow time scale and not zero, so game time still creeps on behind
        // the dialog.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
    }
}

// The first outcome wins. The second completion and the late failure each log one "Level already
// ended" line, hence 2, and neither pays again, unlocks again, changes the status or opens the
// failed dialog.
TEST(GameManager, ALevelEndsOnceEvenWhenBothOutcomesAreAskedFor) {
    LogLines log;
    engine::World world;
    Level level(world);
    level.store().SetInt("TotalCoins", 0);
    level.Begin();
    level.manager->LevelCompleted();
    level.manager->LevelCompleted();
    level.manager->levelFailed();
    EXPECT_EQ(level.store().GetInt("TotalCoins"), 1000);
    EXPECT_EQ(level.store().GetInt("UnlockedLevelsCount"), 1);
    EXPECT_EQ(GameManager::levelCompleteStatus, LevelCompleteStatus::Successful);
    EXPECT_FALSE(level.failed->activeSelf());
    EXPECT_EQ(log.CountContaining("Level already ended"), 2);
}

TEST(GameManager, BothOutcomesReachTheResultSceneAfterTwoRealSecondsWhilePaused) {
    struct Case {
        const char* name;
        bool complete;
        LevelCompleteStatus status;
    } cases[] = {
        {"completed", true, LevelCompleteStatus::Successful},
        {"failed", false, LevelCompleteStatus::Fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        ResultSceneAssets assets;
        // The result scene has to be loadable in this world, so it is created with the options of
        // the scene assets.
        engine::World world(assets.Options());
        Level level(world);
        level.Begin();
        // The scene change destroys the dialog. A Ref turns false when that happens, whereas the
        // plain pointer in Level could not be tested afterwards.
        engine::Ref<engine::GameObject> dialog = c.complete ? level.complete : level.failed;
        const std::string gameplayScene = world.sceneManager().ActiveSceneName();
        const double gameStart = world.time().gameTime();

        if (c.complete)
            level.manager->LevelCompleted();
        else
            level.manager->levelFailed();
        EXPECT_TRUE(dialog->activeSelf());
        EXPECT_EQ(GameManager::levelCompleteStatus, c.status);

        // StepSeconds counts real time here. The wait of two seconds is not over after 1.9 s, and
        // the next 0.15 s brings the total to 2.05 s; measured in game time at scale 0.01 it would
        // last 200 s.
        world.StepSeconds(1.9f);
        EXPECT_EQ(world.sceneManager().ActiveSceneName(), gameplayScene);
        ASSERT_TRUE(GameManager::Instance);
        // Paused at 0.01: under two hundredths of a second of game time have passed.
        EXPECT_LT(world.time().gameTime() - gameStart, 0.05);

        world.StepSeconds(0.15f);
        EXPECT_EQ(world.sceneManager().ActiveSceneName(),
                  roadside::PrefsConstants::GAME_COMPLETE_SCENE_NAME());
        EXPECT_FALSE(GameManager::Instance) << "the gameplay scene is gone";
        EXPECT_FALSE(dialog);
        EXPECT_EQ(GameManager::levelCompleteStatus, c.status) << "outlives the gameplay scene";
    }
}

// The delay runs on game time, unlike the wait for the result scene. After 2.9 s of the 3 s
// nothing is paid, ten seconds at scale 0 add nothing, and 0.2 s at normal scale bring the total
// to 3.1 s and trigger the completion.
TEST(GameManager, DelayedCompletionWaitsForGameTimeAndStandsStillWhilePaused) {
    LogLines log;
    engine::World world;
    Level level(world);
    level.store().SetInt("TotalCoins", 0);
    level.Begin();
    // As a scene event list calls it: by name, with the delay as argument.
    ASSERT_TRUE(level.manager->CallOp("LevelCompleted", 3));
    world.StepSeconds(2.9f);
    EXPECT_EQ(level.store().GetInt("TotalCoins"), 0);
    engine::Time::setTimeScale(0);
    world.StepSeconds(10);
    EXPECT_EQ(level.store().GetInt("TotalCoins"), 0);
    engine::Time::setTimeScale(1);
    world.StepSeconds(0.2f);
    EXPECT_EQ(level.store().GetInt("TotalCoins"), 1000);
    EXPECT_TRUE(level.complete->activeSelf());
}

TEST(GameManager, DelayedFailureByNameFailsAfterItsDelay) {
    LogLines log;
    engine::World world;
    Level level(world);
    level.Begin();
    // The delay is a float here and an integer in the test above; the call by name has to accept
    // both. It fires between 1.4 s and 1.6 s.
    ASSERT_TRUE(level.manager->CallOp("levelFailed", 1.5f));
    world.StepSeconds(1.4f);
    EXPECT_FALSE(level.failed->activeSelf());
    world.StepSeconds(0.2f);
    EXPECT_TRUE(level.failed->activeSelf());
    EXPECT_EQ(GameManager::levelCompleteStatus, LevelCompleteStatus::Fail);
}

// With four vehicles the valid indexes are 0 to 3. Both 4 and -1 fall back to vehicle 0 and are
// reported once, while a missing key also gives vehicle 0 but is normal on a first start and logs
// nothing.
TEST(GameManager, ActivatesOnlyTheStoredVehicleAndFallsBackToTheFirst) {
    struct Case {
        const char* name;
        int stored;  // < -1: never stored
        int expectActive;
        bool expectReport;
    } cases[] = {
        {"never chosen", -2, 0, false}, {"third of four", 2, 2, false}, {"last of four", 3, 3, false},
        {"past the end", 4, 0, true},   {"negative", -1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        engine::World world;
        Level level(world, 4);
        // -2 is only a marker in the table and is not written, because -1 is itself a stored value
        // under test.
        if (c.stored >= -1) level.store().SetInt("SelectedVehicle", c.stored);
        level.Begin();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(level.players[i]->activeSelf(), i == c.expectActive) << "vehicle " << i;
        EXPECT_EQ(level.manager->CurrentPlayer(), level.players[c.expectActive]);
        EXPECT_EQ(log.CountContaining("using vehicle 0"), c.expectReport ? 1 : 0);
    }
}

TEST(GameManager, CurrentPlayerFollowsTheStoreAndAnEmptyListTouchesNothing) {
    LogLines log;
    {
        engine::World world;
        Level level(world, 3);
        level.Begin();
        // The store changes after the manager has started, so CurrentPlayer must look the index up
        // again and not return the vehicle chosen at start-up.
        level.store().SetInt("SelectedVehicle", 1);
        EXPECT_EQ(level.manager->CurrentPlayer(), level.players[1]);
    }
    {
        engine::World world;
        Level level(world, 0);
        // An active object outside the player list. It shows that an empty list does not make the
        // manager switch off something else.
        engine::GameObject* parked = world.CreateGameObject("ParkedCar");
        level.Begin();
        EXPECT_EQ(level.manager->CurrentPlayer(), nullptr);
        EXPECT_TRUE(parked->activeSelf());
        level.manager->setActiveMapNavigation(true);  // nothing to show, nothing to break
    }
}

// The guide is shown only if the caller asks for it and ShowHelp is 1; the other three
// combinations hide it.
TEST(GameManager, NavigationGuideShowsOnlyWhenAskedAndHelpIsOn) {
    struct Case {
        bool show;
        int showHelp;
        bool expectActive;
    } cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}, {false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.show) + " with ShowHelp " + std::to_string(c.showHelp));
        LogLines log;
        engine::World world;
        Level level(world, 2);
        level.store().SetInt("SelectedVehicle", 1);
        level.store().SetInt("ShowHelp", c.showHelp);
        // Found even while switched off.
        level.guides[1]->SetActive(!c.expectActive);
        level.Begin();
        level.manager->setActiveMapNavigation(c.show);
        EXPECT_EQ(level.guides[1]->activeSelf(), c.expectActive);
        // activeSelf is the guide's own flag, so it stays true even though vehicle 0 itself is
        // inactive while vehicle 1 is selected.
        EXPECT_TRUE(level.guides[0]->activeSelf()) << "another vehicle's guide is not touched";
    }
}

TEST(GameManager, ObjectiveScreenHoldsThePausedScaleUntilConfirmed) {
    LogLines log;
    engine::World world;
    Level level(world);
    // Must be set before Begin, since the manager decides at its start whether to open the screen
    // and slow the time down.
    level.manager->showObjectiveScreen = true;
    level.Begin();
    EXPECT_TRUE(level.objective->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.01f);
    level.manager->objectiveOkClickListener();
    EXPECT_FALSE(level.objective->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(GameManager, WithoutTheObjectiveScreenPlayStartsAtOnce) {
    LogLines log;
    engine::World world;
    Level level(world);
    level.Begin();
    EXPECT_FALSE(level.objective->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// Both switches are needed to force a level. Only the third case replaces the stored 2 with
// levelNo 6, and it does so in the store as well as in currentLevelNo, so code reading either one
// sees the same level.
TEST(GameManager, ForcedLevelAppliesOnlyWithDevelopmentOverrides) {
    struct Case {
        bool development, forced;
        int expectLevel;
    } cases[] = {{false, true, 2}, {true, false, 2}, {true, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.development) + "/" + std::to_string(c.forced));
        LogLines log;
        engine::World world;
        Level level(world);
        level.store().SetInt("SelectedLevel", 2);
        level.manager->isToPlaySpecificLevel = c.forced;
        level.manager->levelNo = 6;
        GameManager::developmentOverrides = c.development;
        level.Begin();
        // The switch is static, so it is cleared as soon as the start-up has read it; left on, it
        // would carry over into later cases and tests.
        GameManager::developmentOverrides = false;
        EXPECT_EQ(level.store().GetInt("SelectedLevel"), c.expectLevel);
        EXPECT_EQ(level.manager->currentLevelNo, c.expectLevel);
    }
}

// The copy is a new object that takes position and rotation from the given transform, compared
// with small tolerances for float rounding. A null source gives null back instead of a copy.
TEST(GameManager, InstantiateObjectPlacesACopyAtTheGivenPlacement) {
    LogLines log;
    engine::World world;
    Level level(world);
    level.Begin();
    engine::GameObject* cone = world.CreateGameObject("Cone");
    engine::GameObject* spot = world.CreateGameObject("Spot");
    spot->transform().SetPosition({4, 0, -7});
    spot->transform().SetEulerAngles({0, 90, 0});
    engine::GameObject* copy = level.manager->InstantiateObject(cone, &spot->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, cone);
    EXPECT_NEAR(glm::distance(copy->transform().position(), engine::Vec3(4, 0, -7)), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::math::Angle(copy->transform().rotation(), spot->transform().rotation()), 0.0f, 0.01f);
    EXPECT_EQ(level.manager->InstantiateObject(nullptr, &spot->transform()), nullptr);
}

}  // namespace

namespace {

// The level's end asks the ad scheduler for its moment: with a video ready the one that
// cannot be skipped, else an interstitial 1.5 s of real time later, whatever the pause.
TEST(GameManager, TheEndOfALevelAsksForItsAd) {
    struct Case {
        bool complete;
        bool videoReady;
        std::vector<std::string> videos;
        int interstitials;
    } cases[] = {
        {true, true, {"plain"}, 0}, {true, false, {}, 1}, {false, true, {"plain"}, 0}, {false, false, {}, 1}};
    for (const Case& c : cases) {
        // Declared before the world and therefore destroyed after it, so the recorder is still
        // there while the ad components are torn down.
        roadside::testing::RecordedAds ads;
        ads->videoReady = c.videoReady;
        engine::World world;
        world.CreateGameObject("Interstitial")->AddComponent<roadside::AdmobInterstitial>();
        world.CreateGameObject("Ads")->AddComponent<roadside::AdsHandler>();
        Level level(world);
        level.Begin();
        if (c.complete)
            level.manager->LevelCompleted();
        else
            level.manager->levelFailed();
        // Checked before any time passes: a ready video is requested in the same call that ends
        // the level.
        EXPECT_EQ(ads.Videos(), c.videos) << c.complete;
        world.StepSeconds(1.4f);
        EXPECT_EQ(ads.InterstitialShows(), 0);
        // 1.4 s plus 0.2 s passes the 1.5 s delay in real time. At the paused scale only 0.016 s
        // of game time have gone by, so a delay in game time would show nothing here.
        world.StepSeconds(0.2f);
        EXPECT_EQ(ads.InterstitialShows(), c.interstitials) << c.complete;
    }
}

}  // namespace
