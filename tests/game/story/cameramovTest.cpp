#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/story/cameramov.h"

namespace {

using engine::Vec3;

// Sets the angles directly, with no input, and checks the smoothed rotation part way and once
// settled; 200 must not be taken the short way round as -160.
TEST(cameramov, WithoutInputItSettlesOnTheAccumulatedAnglesWithinASecond) {
    engine::World world;
    auto* look = world.CreateGameObject("Lens")->AddComponent<roadside::cameramov>();
    look->Xaxis = -40;
    look->yaxis = 200;  // unlimited: past a half turn
    world.StepSeconds(0.25f);
    EXPECT_LT(look->targetrotation.y, 200);
    EXPECT_GT(look->targetrotation.y, 50);
    world.StepSeconds(0.8f);
    EXPECT_NEAR(look->targetrotation.x, -40, 0.5f);
    EXPECT_NEAR(look->targetrotation.y, 200, 0.5f);
}

TEST(cameramov, SmoothingNeverOvershootsAndKeepsTheVelocity) {
    // The same v goes into all 120 calls, 2 seconds in total, so speed carries over from step to
    // step.
    Vec3 v(0), at(0);
    for (int i = 0; i < 120; ++i) {
        at = roadside::cameramov::SmoothDamp(at, Vec3(10, -10, 0), v, 0.25f, 1.0f / 60);
        ASSERT_LE(at.x, 10.0f);
        ASSERT_GE(at.y, -10.0f);
    }
    EXPECT_NEAR(at.x, 10, 0.01f);
}

}  // namespace
