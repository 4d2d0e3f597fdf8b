/*
 * Follows one fade through its stages, adding up the stepped time and checking the picture's alpha
 * and whether it is enabled.
 */
#include <gtest/gtest.h>

#include "game/story/BlackOutFadeInOut.h"
#include "tests/game/story/StoryFixture.h"

namespace {

TEST(BlackOutFadeInOut, AFullFadeIsBlackAtTwoSecondsAndOffAtFourPointOne) {
    roadside::testing::StoryFixture f;
    roadside::BlackOutFadeInOut* fade = f.Fade();
    engine::Image* image = fade->blackScreenImage.get();
    // Longer than the two seconds to full black, so a fade that began unasked would be seen.
    f.world.StepSeconds(2.1f);
    EXPECT_TRUE(image->gameObject().activeSelf());
    EXPECT_FALSE(image->enabled()) << "nothing black is shown until a fade";
    EXPECT_FLOAT_EQ(image->color.a, 0);

    fade->fadeIn();
    EXPECT_TRUE(image->enabled());
    f.world.StepSeconds(2.02f);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    // Now 3.02 s in, about halfway back to clear.
    f.world.StepSeconds(1.0f);
    EXPECT_LT(image->color.a, 1);
    EXPECT_GT(image->color.a, 0);
    EXPECT_TRUE(image->enabled());
    // Brings the total to 4.17 s, just past the end at 4.1 s.
    f.world.StepSeconds(1.15f);
    EXPECT_FALSE(image->enabled());
    EXPECT_FLOAT_EQ(image->color.a, 0);
}

}  // namespace
