/*
 * Plays timelines of delayed events in a small story scene and records when the listeners run.
 * Listeners are added and the holder is set up while inactive, because activating it starts the
 * clock. The world is then stepped by fixed amounts, and the noted times, button state and fade
 * alpha are compared.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/story/TimedObjectHandler.h"
#include "tests/game/story/StoryFixture.h"

namespace {

using roadside::TimedObjectHandler;

TEST(TimedObjectHandler, EntriesFireAfterTheirDelaysAndAFadeWaitsForFullBlack) {
    roadside::testing::StoryFixture f;
    engine::GameObject* buttons = f.Controls();
    roadside::BlackOutFadeInOut* fade = f.Fade();
    std::vector<std::pair<int, float>> fired;
    engine::GameObject* holder = f.Object("Timeline", false);
    auto* timeline = holder->AddComponent<TimedObjectHandler>();
    timeline->isToDisableUI = true;
    timeline->objectsWithTime.resize(2);
    timeline->objectsWithTime[0].time = 1;
    timeline->objectsWithTime[1].time = 0.5f;
    timeline->objectsWithTime[1].isToShowBlackOut = true;
    bool shownAtSecond = true;
    float alphaAtSecond = 0;
    timeline->objectsWithTime[0].vidnetEvent.AddListener(
        [&] { fired.emplace_back(0, engine::Time::time()); });
    timeline->objectsWithTime[1].vidnetEvent.AddListener([&] {
        fired.emplace_back(1, engine::Time::time());
        shownAtSecond = buttons->activeSelf();
        alphaAtSecond = fade->blackScreenImage->color.a;
    });
    holder->SetActive(true);

    // Stops just short of the first entry's delay of 1; the next step of 0.05 crosses it.
    f.world.StepSeconds(0.98f);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(buttons->activeSelf()) << "the controls go only as the first entry fires";
    f.world.StepSeconds(0.05f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_FALSE(buttons->activeSelf());
    f.world.StepSeconds(2.5f);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[0].second, 1.0f, 0.02f);
    // Delays run one after another: 1 + 0.5 = 1.5, and the fade to black takes about 2 seconds
    // more, so the second entry fires near 3.5.
    EXPECT_NEAR(fired[1].second, 3.5f, 0.03f);
    EXPECT_FALSE(shownAtSecond);
    EXPECT_GT(alphaAtSecond, 0.95f) << "the fading entry fires on a black screen";
    EXPECT_TRUE(buttons->activeSelf()) << "shown again right after the last entry";
}

TEST(TimedObjectHandler, EveryEnablingPlaysTheTimelineOnceMore) {
    roadside::testing::StoryFixture f;
    int fired = 0;
    engine::GameObject* holder = f.Object("Timeline", false);
    auto* timeline = holder->AddComponent<TimedObjectHandler>();
    timeline->objectsWithTime.resize(1);
    timeline->objectsWithTime[0].time = 0.5f;
    timeline->objectsWithTime[0].vidnetEvent.AddListener([&] { ++fired; });
    holder->SetActive(true);
    f.world.StepSeconds(0.3f);
    // Switched off and on mid-way: one fresh run, not two overlapping ones.
    timeline->SetEnabled(false);
    timeline->SetEnabled(true);
    // The first run had 0.2 seconds left and the fresh one needs 0.5, so both would fire within
    // this second if the old one survived.
    f.world.StepSeconds(1);
    EXPECT_EQ(fired, 1);
    holder->SetActive(false);
    holder->SetActive(true);
    f.world.StepSeconds(1);
    EXPECT_EQ(fired, 2);
}

}  // namespace
