/*
 * Plays a desktop start, a touch and then a key press against one TouchOnlyGraphics, and checks
 * after each which prompts show. The steps build on one another: each expects the state the
 * previous one left.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kits/touch/TouchOnlyGraphics.h"

namespace {

TEST(TouchOnlyGraphics, TheStickShowsOnlyWhileTouchIsUsedAndStaysSwitchedOn) {
    engine::World world;
    engine::GameObject* pad = world.CreateGameObject("PadCanvas");
    pad->AddComponent<engine::Canvas>();
    engine::GameObject* stick = world.CreateGameObject("joyStick", &pad->transform());
    auto* ring = stick->AddComponent<engine::Image>();
    // An alpha other than 1 shows that the graphic's own value is restored, not just full opacity.
    ring->color.a = 0.8f;
    engine::GameObject* hint = world.CreateGameObject("DesktopHint", &pad->transform());
    auto* only = pad->AddComponent<kits::TouchOnlyGraphics>();
    // Both lists are filled before the first frame, so the component has them when it starts.
    only->touchOnly = {stick};
    only->desktopOnly = {hint};
    world.StepFrames(1);
    // A desktop to begin with: the stick is see-through and lets the pointer pass, but stays on.
    EXPECT_FLOAT_EQ(ring->color.a, 0);
    EXPECT_FALSE(ring->raycastTarget);
    EXPECT_TRUE(ring->enabled());
    EXPECT_TRUE(hint->activeSelf());

    world.input().SetTouchCount(1);
    world.StepFrames(1);
    // The finger is gone for a whole frame before the checks, which proves that the touch state
    // outlasts the touch.
    world.input().SetTouchCount(0);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(ring->color.a, 0.8f) << "a touch brings it back, and it stays after the finger lifts";
    EXPECT_TRUE(ring->raycastTarget);
    EXPECT_FALSE(hint->activeSelf());

    world.input().SetKeyState(engine::Key::W, true);
    world.StepFrames(1);
    world.input().SetKeyState(engine::Key::W, false);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(ring->color.a, 0) << "a key goes back to the keyboard's prompts";
    EXPECT_TRUE(hint->activeSelf());
}

}  // namespace
