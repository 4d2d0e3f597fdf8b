/*
 * Checks how coroutine routines started by a component advance while a world is stepped by frames
 * or seconds. Each routine sets a flag or raises a counter once it is past a wait, and the tests
 * step the world and read those members. Covered are waits on game time, real time and a
 * condition, nesting, stopping, and the destruction of the owner.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace {

using engine::Routine;

class Waiter : public engine::Component {
  public:
    bool gameDone = false, realDone = false, untilDone = false, nestedDone = false;
    // Shared by two routines: Inner adds one per finished wait, Counter one per frame.
    int frames = 0;
    bool flag = false;
    Routine Game(float s) {
        co_await engine::WaitForSeconds(s);
        gameDone = true;
    }
    Routine Real(float s) {
        co_await engine::WaitForSecondsRealtime(s);
        realDone = true;
    }
    Routine Until() {
        // Reads flag through this at each check, so the component has to outlive the wait.
        co_await engine::WaitUntil([this] { return flag; });
        untilDone = true;
    }
    Routine Inner() {
        co_await engine::WaitForSeconds(0.5f);
        ++frames;
    }
    Routine Outer() {
        // The second Inner starts after the first has ended, so the two waits of 0.5 s add up to
        // one second.
        co_await Inner();
        co_await Inner();
        nestedDone = true;
    }
    Routine Counter() {
        // Has no end of its own; it stops through StopRoutine or with its owner.
        for (;;) {
            ++frames;
            co_await engine::NextFrame();
        }
    }
};

TEST(Scheduler, GameTimeWaitStandsStillWhileRealTimeWaitGoesOn) {
    engine::World world;
    auto* w = world.CreateGameObject("W")->AddComponent<Waiter>();
    engine::Time::setTimeScale(0.01f);
    w->StartRoutine(w->Game(2));
    w->StartRoutine(w->Real(2));
    world.StepSeconds(2.05f);
    EXPECT_TRUE(w->realDone);
    EXPECT_FALSE(w->gameDone) << "2 s of real time at scale 0.01 is 0.02 s of game time";
    engine::Time::setTimeScale(1);
    // Game time is now about 0.02 + 2.0 s, just past the two seconds waited for.
    world.StepSeconds(2.0f);
    EXPECT_TRUE(w->gameDone);
}

TEST(Scheduler, TimeScaleZeroStopsScaledClockAndPhysicsSteps) {
    engine::World world;
    engine::Time::setTimeScale(0);
    double before = world.time().gameTime();
    double fixedBefore = world.time().fixedTimeNow();
    world.StepSeconds(1);
    // Compared exactly, as a clock at scale zero must not move at all; real time gets a little
    // room for rounding.
    EXPECT_EQ(world.time().gameTime(), before);
    EXPECT_EQ(world.time().fixedTimeNow(), fixedBefore);
    EXPECT_GT(world.time().realTime(), 0.99);
}

TEST(Scheduler, WaitUntilAndNestedRoutines) {
    engine::World world;
    auto* w = world.CreateGameObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Until());
    world.StepFrames(10);
    EXPECT_FALSE(w->untilDone);
    w->flag = true;
    world.StepFrames(1);
    EXPECT_TRUE(w->untilDone);

    w->StartRoutine(w->Outer());
    // 0.6 s covers the first wait of 0.5 s but not both; the next 0.5 s bring it to 1.1 s, past
    // the full second.
    world.StepSeconds(0.6f);
    EXPECT_EQ(w->frames, 1);
    EXPECT_FALSE(w->nestedDone);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(w->nestedDone);
}

TEST(Scheduler, StopRoutineAndDestroyedOwnerEndTheRoutine) {
    engine::World world;
    auto* go = world.CreateGameObject("W");
    auto* w = go->AddComponent<Waiter>();
    auto h = w->StartRoutine(w->Counter());
    EXPECT_EQ(w->frames, 1) << "a started routine runs at once up to its first wait";
    world.StepFrames(2);
    EXPECT_EQ(w->frames, 3);
    w->StopRoutine(h);
    world.StepFrames(2);
    EXPECT_EQ(w->frames, 3);
    w->StartRoutine(w->Counter());
    // The second Counter is never stopped by hand, so a running count of zero shows that it ended
    // with its owner.
    world.Destroy(go);
    world.StepFrames(3);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

}  // namespace
