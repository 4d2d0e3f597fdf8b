#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Timer.h"
#include "tests/game/gameplay/ResultSceneAssets.h"

namespace {

using roadside::GameManager;
using roadside::LevelCompleteStatus;
using roadside::Timer;
using roadside::testing::LogLines;
using roadside::testing::ResultSceneAssets;

const char* const kTimeUp = "Time's Up . . . . .. . . . .  .";

// A level countdown with its label and hurry warning, started (its component's first frame run)
// unless asked not to be.
struct Countdown {
    explicit Countdown(engine::World& w, bool started = true) : world(w) {
        engine::GameObject* go = world.CreateGameObject("LevelTimer");
        label = world.CreateGameObject("TimerText", &go->transform())->AddComponent<engine::Text>();
        hurry = world.CreateGameObject("HurryText", &go->transform());
        timer = go->AddComponent<Timer>();
        timer->TimerText = label;
        timer->HurryText = hurry;
        if (started) world.StepFrames(1);
    }
    // Past the five seconds in which the warning is held back.
    void SkipHoldBack() { world.StepSeconds(5.5f); }

    engine::World& world;
    engine::Text* label;
    engine::GameObject* hurry;
    Timer* timer;
};

TEST(Timer, StartShowsTheFullTimeAtOnceAndTheNextAfterOneInterval) {
    LogLines log;
    engine::World world;
    Countdown c(world);
    c.timer->StartTimer(1.5f);
    EXPECT_EQ(c.label->text(), "01:30");
    EXPECT_EQ(c.timer->formatedTime, "01:30");
    EXPECT_TRUE(c.timer->isRunning);
    world.StepSeconds(0.9f);
    EXPECT_EQ(c.label->text(), "01:30");
    world.StepSeconds(0.2f);
    EXPECT_EQ(c.label->text(), "01:29");
    EXPECT_EQ(c.timer->formatedTime, "01:29");
    EXPECT_FLOAT_EQ(c.timer->CurrentTime, 89);
}

TEST(Timer, FormatsMinutesAndSecondsOrHoursToo) {
    struct Case {
        float seconds;
        bool withHours;
        const char* expected;
    } cases[] = {
        {3725, true, "01:02:05"},
        {3725, false, "02:05"},
        {3660, false, "01:00"},  // the hours are simply not shown
        {90000, true, "25:00:00"},
        {59.9996f, false, "01:00"},  // rounded to the millisecond first
        {59.4f, false, "00:59"},
        {0, false, "00:00"},
        // A count that overshoots zero reads zero, not a negative clock.
        {-0.5f, false, "00:00"},
        {-61, true, "00:00:00"},
    };
    engine::World world;
    Countdown c(world);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seconds);
        c.timer->CurrentTime = k.seconds;
        c.timer->isCheckPointFormat = k.withHours;
        EXPECT_EQ(c.timer->GetTImeValueFormated(), k.expected);
    }
}

// Whether the warning is up after each one-second tick of a count that starts at `from`.
std::vector<bool> WarningByTick(Countdown& c, int from) {
    std::vector<bool> shown;
    c.timer->StartTimer(from / 60.0f);
    for (int left = from - 1; left >= 0; --left) {
        c.world.StepSeconds(1.0f);
        EXPECT_FLOAT_EQ(c.timer->CurrentTime, static_cast<float>(left));
        shown.push_back(c.hurry->activeSelf());
    }
    return shown;
}

TEST(Timer, HurryWarningCoversTheLastTenSecondsDownToTwo) {
    LogLines log;
    engine::World world;
    Countdown c(world);
    c.SkipHoldBack();
    std::vector<bool> shown = WarningByTick(c, 20);
    ASSERT_EQ(shown.size(), 20u);
    for (int left = 19; left >= 0; --left)
        EXPECT_EQ(shown[19 - left], left >= 2 && left <= 10) << left << " s left";
    EXPECT_EQ(log.CountContaining("Hide HurryTrue"), 1);
}

TEST(Timer, HurryWarningIsHeldBackForTheFirstFiveSeconds) {
    LogLines log;
    engine::World world;
    // Started in the same frame as the component: eight seconds left from the outset.
    Countdown c(world, false);
    c.timer->StartTimer(8 / 60.0f);
    std::vector<bool> shown;
    for (int left = 7; left >= 0; --left) {
        world.StepSeconds(1.0f);
        shown.push_back(c.hurry->activeSelf());
    }
    // Ticks at 1 s to 5 s (7 to 3 left) come while held back; 2 left is the first warned.
    const std::vector<bool> expected = {false, false, false, false, false, true, false, false};
    EXPECT_EQ(shown, expected);
}

TEST(Timer, PauseKeepsTheRemainingTimeAndResumeWhileRunningChangesNothing) {
    LogLines log;
    engine::World world;
    Countdown c(world);
    c.timer->StartTimer(1);
    world.StepSeconds(3.1f);
    EXPECT_FLOAT_EQ(c.timer->CurrentTime, 57);
    c.timer->PauseTimer();
    EXPECT_FALSE(c.timer->isRunning);
    world.StepSeconds(5);
    EXPECT_FLOAT_EQ(c.timer->CurrentTime, 57);
    c.timer->ResumeTimer();
    c.timer->ResumeTimer();  // must not add a second tick
    world.StepSeconds(2.05f);
    EXPECT_FLOAT_EQ(c.timer->CurrentTime, 55);
    EXPECT_EQ(c.label->text(), "00:55");

    // A restart replaces the schedule rather than adding to it.
    c.timer->StartTimer(1);
    world.StepSeconds(2.05f);
    EXPECT_FLOAT_EQ(c.timer->CurrentTime, 58);

    c.timer->MaxTime = 45;
    c.timer->ResetTimer();
    EXPECT_FLOAT_EQ(c.timer->CurrentTime, 45);
    EXPECT_TRUE(c.timer->isRunning);
}

TEST(Timer, StandsStillWhileTheGameIsStopped) {
    LogLines log;
    engine::World world;
    Countdown c(world);
    c.timer->StartTimer(1);
    engine::Time::setTimeScale(0);
    world.StepSeconds(10);
    EXPECT_FLOAT_EQ(c.timer->CurrentTime, 60);
    engine::Time::setTimeScale(1);
    world.StepSeconds(1.05f);
    EXPECT_FLOAT_EQ(c.timer->CurrentTime, 59);
}

TEST(Timer, TimeUpFailsTheLevelExactlyOnce) {
    LogLines log;
    ResultSceneAssets assets;
    engine::World world(assets.Options());
    engine::GameObject* dialog = world.CreateGameObject("GameFailedDialog");
    dialog->SetActive(false);
    engine::GameObject* managerObject = world.CreateGameObject("GameManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->gameFailedDialog = dialog;
    manager->gameCompleteDialog = world.CreateGameObject("GameCompleteDialog");
    manager->mainCamera = world.CreateGameObject("Main Camera");
    managerObject->SetActive(true);
    GameManager::levelCompleteStatus = LevelCompleteStatus::Successful;
    Countdown c(world);

    c.timer->StartTimer(3 / 60.0f);
    world.StepSeconds(2.5f);
    EXPECT_EQ(log.CountContaining(kTimeUp), 0);
    world.StepSeconds(1.0f);
    EXPECT_EQ(log.CountContaining(kTimeUp), 1);
    EXPECT_EQ(c.label->text(), "00:00");
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(GameManager::levelCompleteStatus, LevelCompleteStatus::Fail);
    // Left set on purpose: a resume does nothing until the timer is stopped or restarted.
    EXPECT_TRUE(c.timer->isRunning);

    // Nothing that follows fails the level a second time: the tick is gone, and neither a
    // direct call nor a stop-and-resume over the spent time counts again.
    c.timer->TimeOver();
    c.timer->ResumeTimer();
    c.timer->StopTimer();
    c.timer->ResumeTimer();
    engine::Time::setTimeScale(1);
    world.StepSeconds(1.5f);
    EXPECT_EQ(log.CountContaining(kTimeUp), 1);
    EXPECT_EQ(log.CountContaining("Level already ended"), 0);

    // The failure still moves on to the result scene (two real seconds after the dialog).
    world.StepSeconds(1.0f);
    EXPECT_EQ(world.sceneManager().ActiveSceneName(), roadside::PrefsConstants::GAME_COMPLETE_SCENE_NAME());
}

TEST(Timer, ANewCountMayFailTheLevelAgain) {
    LogLines log;
    engine::World world;
    Countdown c(world);
    for (int round = 1; round <= 2; ++round) {
        c.timer->StartTimer(1 / 60.0f);
        world.StepSeconds(1.1f);
        EXPECT_EQ(log.CountContaining(kTimeUp), round);
    }
}

TEST(Timer, MissingLabelIsReportedAtEveryTickAndTheCountGoesOn) {
    LogLines log;
    engine::World world;
    Countdown c(world);
    c.timer->TimerText = nullptr;
    c.timer->HurryText = nullptr;
    c.timer->StartTimer(12 / 60.0f);
    world.StepSeconds(3.05f);
    EXPECT_FLOAT_EQ(c.timer->CurrentTime, 9);
    EXPECT_EQ(c.timer->formatedTime, "00:09");
    EXPECT_TRUE(c.timer->isHurry);
    EXPECT_EQ(log.CountContaining("Timer Text Missing!!!"), 4);  // the start and three ticks
}

}  // namespace
