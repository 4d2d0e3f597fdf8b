/*
 * Checks how a level's goal is chosen from the stored level, counted during a shift and reported
 * once. The Shift fixture fills the store, builds the goal with its timer and texts, and runs one
 * frame; BeginShift then starts the clock and the counting. Tests raise the stored totals and step
 * frames, since the goal notices progress when the world advances. Free mode and a level past the
 * last record are covered too.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelGoal.h"
#include "game/gameplay/Timer.h"
#include "game/shell/PrefsConstants.h"

namespace {

using roadside::LevelGoal;
using roadside::LevelGoalRecord;
using roadside::PrefsConstants;
using Kind = LevelGoalRecord::Kind;

// The store begins with 500 coins and 7 served cars, so a goal that compared totals instead of
// gains would be met at once.
struct Shift {
    engine::World world;
    LevelGoal* goal = nullptr;
    roadside::Timer* timer = nullptr;
    engine::Text* objective = nullptr;
    engine::Text* progress = nullptr;
    int reached = 0;

    Shift(int level, bool freeMode = false) {
        world.store().SetInt(PrefsConstants::SELECTED_LEVEL, level);
        world.store().SetInt(PrefsConstants::FREE_MODE, freeMode ? 1 : 0);
        world.store().SetInt(PrefsConstants::TOTAL_COINS, 500);
        world.store().SetInt(PrefsConstants::Total_Car_Gas, 7);  // served on earlier days
        engine::GameObject* clock = world.CreateGameObject("LevelTimer");
        timer = clock->AddComponent<roadside::Timer>();
        timer->TimerText = world.CreateGameObject("TimerText")->AddComponent<engine::Text>();
        objective = world.CreateGameObject("ObjectiveText")->AddComponent<engine::Text>();
        progress = world.CreateGameObject("GoalProgress")->AddComponent<engine::Text>();
        goal = world.CreateGameObject("LevelGoal")->AddComponent<LevelGoal>();
        // A record holds the kind, the amount to gain, the minutes allowed and the objective text.
        goal->levels = {{Kind::ServeCars, 2, 3, "Serve 2 cars in 3 minutes"},
                        {Kind::EarnCoins, 100, 4, "Earn 100 coins in 4 minutes"},
                        {Kind::ReachRp, 20, 5, "Reach 20 RP in 5 minutes"}};
        goal->objectiveText = objective;
        goal->progressText = progress;
        goal->timer = timer;
        goal->goalReached.AddListener([this] { ++reached; });
        // The goal's fields are filled after it has been added to an active object; this frame
        // lets it take them up before the test looks.
        world.StepFrames(1);
    }
    void Add(const std::string& key, int n) { world.store().SetInt(key, world.store().GetInt(key) + n); }
};

TEST(LevelGoal, EachLevelsGoalIsCountedFromTheConfirmedShiftAndFiresOnce) {
    struct Case {
        int level;
        std::string key;
        int before, step, steps;  // changes before the shift, then steps until the goal
        std::string objective, progressAfterOne;
    };
    const Case cases[] = {
        {0, PrefsConstants::Total_Car_Gas, 5, 1, 2, "Serve 2 cars in 3 minutes", "Cars served 1 / 2"},
        {1, PrefsConstants::TOTAL_COINS, 300, 50, 2, "Earn 100 coins in 4 minutes", "Coins earned 50 / 100"},
        {2, PrefsConstants::Total_RP, 0, 10, 2, "Reach 20 RP in 5 minutes", "RP 10 / 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objective);
        Shift s(c.level);
        EXPECT_EQ(s.objective->text(), c.objective);
        EXPECT_FALSE(s.timer->isRunning) << "no clock before the objective is confirmed";
        s.Add(c.key, c.before);  // behind the objective screen: not part of the shift
        s.world.StepFrames(2);
        EXPECT_EQ(s.reached, 0);
        // The totals at this moment are the base line. In the coin case that is 500 + 300 = 800,
        // so 850 reads as 50 / 100 and 900 reaches the goal.
        s.goal->BeginShift();
        EXPECT_TRUE(s.timer->isRunning);
        EXPECT_EQ(s.timer->CurrentTime, s.goal->goal()->minutes * 60);
        for (int i = 1; i <= c.steps; ++i) {
            s.Add(c.key, c.step);
            s.world.StepFrames(1);
            if (i == 1) {
                EXPECT_EQ(s.progress->text(), c.progressAfterOne);
            }
            EXPECT_EQ(s.reached, i == c.steps ? 1 : 0);
        }
        EXPECT_FALSE(s.timer->isRunning) << "the clock stops with the goal";
        s.Add(c.key, c.step);
        s.world.StepFrames(3);
        // Neither further progress nor a second BeginShift may fire the event again.
        s.goal->BeginShift();
        s.world.StepFrames(1);
        EXPECT_EQ(s.reached, 1) << "once";
    }
}

TEST(LevelGoal, FreeModeHasNoGoalNoObjectiveScreenAndNoCountdown) {
    for (bool freeMode : {false, true}) {
        engine::World world;
        world.store().SetInt(PrefsConstants::FREE_MODE, freeMode ? 1 : 0);
        engine::GameObject* go = world.CreateGameObject("GameManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<roadside::GameManager>();
        // The manager is told to show the screen in both rounds, so only the free mode setting can
        // keep it closed.
        manager->showObjectiveScreen = true;
        manager->objectiveScreen = world.CreateGameObject("objectiveScreen");
        manager->objectiveScreen->SetActive(false);
        engine::GameObject* g = world.CreateGameObject("LevelGoal");
        g->SetActive(false);
        g->AddComponent<LevelGoal>()->gameManager = manager;
        // The goal is activated ahead of the manager, so it is already running when the manager
        // starts.
        g->SetActive(true);
        go->SetActive(true);
        world.StepFrames(1);
        EXPECT_EQ(manager->objectiveScreen->activeSelf(), !freeMode);
    }
    Shift s(3, /*freeMode=*/true);
    EXPECT_EQ(s.goal->goal(), nullptr);
    EXPECT_EQ(s.objective->text(), s.goal->freeModeObjective);
    EXPECT_FALSE(s.progress->gameObject().activeSelf());
    s.goal->BeginShift();
    // Fifty cars would far exceed the first record's 2, yet without a goal nothing is counted and
    // the listener stays silent.
    s.Add(PrefsConstants::Total_Car_Gas, 50);
    s.world.StepSeconds(2);
    EXPECT_FALSE(s.timer->isRunning);
    EXPECT_EQ(s.reached, 0);
}

TEST(LevelGoal, ALevelBeyondTheRecordsPlaysTheLastOne) {
    // Three records cover levels 0 to 2, so level 9 is held to index 2, the RP goal.
    Shift s(9);
    ASSERT_NE(s.goal->goal(), nullptr);
    EXPECT_EQ(s.goal->goal()->kind, Kind::ReachRp);
}

}  // namespace
