/*
 * Runs the level clock in stepped world time and checks its label, its remaining count and the log
 * line at the end. The clock takes off one second in its first frame and another each second after
 * that, so readings lie one second below the time elapsed. Most steps end half a second off a
 * count, so that a frame more or less does not matter.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameTimer.h"
#include "tests/game/gameplay/ResultSceneAssets.h"

namespace {

using roadside::GameTimer;
using roadside::testing::LogLines;

const char* const kDone = "Level Failed///////////////";

struct Clock {
    explicit Clock(engine::World& w) {
        engine::GameObject* go = w.CreateGameObject("Clock");
        label = w.CreateGameObject("TimerUI", &go->transform())->AddComponent<engine::Text>();
        timer = go->AddComponent<GameTimer>();
        timer->TimerUI = label;
    }
    engine::Text* label;
    GameTimer* timer;
};

// From 180 the first frame leaves 179, shown as "02:59". After 59.5 s there have been 59 more
// counts, which gives 120 or "02:00". The end is logged on the count after zero, about 180 s in.
TEST(GameTimer, CountsDownFromThreeMinutesInWholeSecondsAndLogsOnceAtTheEnd) {
    LogLines log;
    engine::World world;
    Clock clock(world);
    world.StepFrames(1);
    EXPECT_EQ(clock.label->text(), "02:59");
    world.StepSeconds(59.5f);
    EXPECT_EQ(clock.label->text(), "02:00");
    world.StepSeconds(1.0f);
    EXPECT_EQ(clock.label->text(), "01:59");
    // 179 s after the first frame the clock reads zero; the log line follows one second later.
    world.StepSeconds(118.0f);
    EXPECT_EQ(clock.label->text(), "00:01");
    world.StepSeconds(1.0f);
    EXPECT_EQ(clock.label->text(), "00:00");
    EXPECT_EQ(log.CountContaining(kDone), 0);
    world.StepSeconds(1.0f);
    EXPECT_EQ(log.CountContaining(kDone), 1);
    EXPECT_TRUE(clock.timer->ClockTick);
    // The clock has ended. Thirty more seconds bring neither a second log line nor a count below
    // zero.
    world.StepSeconds(30.0f);
    EXPECT_EQ(log.CountContaining(kDone), 1);
    EXPECT_EQ(clock.label->text(), "00:00");
    EXPECT_FLOAT_EQ(clock.timer->finalcountdown, 0);
}

TEST(GameTimer, StandsStillWhileTheGameIsStopped) {
    LogLines log;
    engine::World world;
    Clock clock(world);
    world.StepFrames(1);
    engine::Time::setTimeScale(0);
    world.StepSeconds(20);
    EXPECT_EQ(clock.label->text(), "02:59");
    engine::Time::setTimeScale(1);
    world.StepSeconds(1.0f);
    EXPECT_EQ(clock.label->text(), "02:58");
}

TEST(GameTimer, SwitchedOffMidCountItCarriesOnWhenBack) {
    LogLines log;
    engine::World world;
    Clock clock(world);
    world.StepSeconds(2.5f);
    EXPECT_EQ(clock.label->text(), "02:57");
    clock.timer->gameObject().SetActive(false);
    world.StepSeconds(10);
    EXPECT_EQ(clock.label->text(), "02:57");
    clock.timer->gameObject().SetActive(true);
    // The ten seconds switched off are not made up. Counting goes on from 177, and two more counts
    // give 175.
    world.StepSeconds(1.5f);
    EXPECT_EQ(clock.label->text(), "02:55");
}

TEST(GameTimer, ACountOffTheWholeSecondStillEndsAtZero) {
    LogLines log;
    engine::World world;
    Clock clock(world);
    clock.timer->finalcountdown = 2.5f;
    world.StepFrames(1);
    EXPECT_EQ(clock.label->text(), "00:01");
    // The label cuts fractions off: 1.5 reads "00:01" and 0.5 reads "00:00". It therefore shows
    // zero while half a second is left, and the end is not logged yet.
    world.StepSeconds(1.5f);
    EXPECT_EQ(clock.label->text(), "00:00");
    EXPECT_EQ(log.CountContaining(kDone), 0);
    // 1.5, 0.5, then 0 instead of -0.5; one second on, the end.
    world.StepSeconds(1.6f);
    EXPECT_EQ(log.CountContaining(kDone), 1);
}

}  // namespace
