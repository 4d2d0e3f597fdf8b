#include <gtest/gtest.h>

#include "game/story/UIPopUpAnimationHandler.h"
#include "tests/game/story/StoryFixture.h"

namespace {

// Samples a button's scale frame by frame to time one pulse, then checks that stopping restores a
// scale of exactly one and that starting again makes it grow.
TEST(UIPopUpAnimationHandler, PulsesBetweenOneAndItsLimitUntilStoppedAtExactlyOne) {
    roadside::testing::StoryFixture f;
    engine::GameObject* button = f.Object("PatrolBtn");
    button->AddComponent<engine::RectTransform>();
    auto* pulse = button->AddComponent<roadside::UIPopUpAnimationHandler>();
    // The value -1 means not seen yet; backAt is set once, on the first frame at or below 1 after
    // growth began, so with a peak near 0.09 it lands near 0.18.
    float peak = 1, peakAt = -1, backAt = -1, t = 0;
    while (t < 0.4f) {
        f.world.StepFrames(1);
        t += 1.0f / 60;
        float x = button->transform().localScale().x;
        if (x > peak) {
            peak = x;
            peakAt = t;
        }
        if (peakAt > 0 && backAt < 0 && x <= 1.0f) backAt = t;
    }
    EXPECT_GE(peak, 1.1f);
    EXPECT_NEAR(peakAt, 0.09f, 0.02f);
    EXPECT_NEAR(backAt - peakAt, 0.09f, 0.03f);
    pulse->stopMoving();
    EXPECT_EQ(button->transform().localScale(), engine::Vec3(1, 1, 1));
    f.world.StepSeconds(0.5f);
    EXPECT_EQ(button->transform().localScale(), engine::Vec3(1, 1, 1));
    pulse->startMoving();
    f.world.StepFrames(3);
    EXPECT_GT(button->transform().localScale().x, 1.0f);
}

}  // namespace
