/*
 * Checks the on-screen stick in two layers: first the pure calculation from finger position to
 * value, then a live stick with a knob driven by pointer events. Pad builds the live one and keeps
 * its screen centre, from which the tests measure their drags. Value, held state and knob position
 * are read straight after each event, with no frame stepped between.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kits/touch/TouchJoystick.h"

namespace {

using kits::TouchJoystick;

TEST(TouchJoystick, ValueIsTheFingersOffsetWithinTheRadius) {
    const engine::Vec2 c{200, 500};
    struct Case {
        engine::Vec2 finger, value;
    } cases[] = {
        {{260, 500}, {1, 0}},              // right, full travel
        {{200, 470}, {0, 0.5f}},           // up half way (screen y runs down)
        {{200, 560}, {0, -1}},             // down
        {{400, 300}, {0.7071f, 0.7071f}},  // far beyond the rim: full, same direction
        {{203, 502}, {0, 0}},              // inside the dead zone
    };
    for (auto& k : cases) {
        // Radius 60 and dead zone 0.1. The finger at (203, 502) is about 3.6 px off centre, 0.06
        // of the radius, so it reads as zero. Half way up gives 30 / 60 = 0.5, so values outside
        // the dead zone are not rescaled to start from its edge.
        engine::Vec2 v = TouchJoystick::ValueFor(c, k.finger, 60, 0.1f);
        EXPECT_NEAR(v.x, k.value.x, 1e-3f);
        EXPECT_NEAR(v.y, k.value.y, 1e-3f);
    }
}

struct Pad {
    engine::World world;
    TouchJoystick* stick = nullptr;
    engine::RectTransform* knob = nullptr;
    engine::Vec2 centre;
    Pad() {
        engine::GameObject* canvas = world.CreateGameObject("PadCanvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = world.CreateGameObject("JoyStick", &canvas->transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->anchoredPosition = {200, 200};
        rect->sizeDelta = {180, 180};
        go->AddComponent<engine::Image>();
        stick = go->AddComponent<TouchJoystick>();
        engine::GameObject* k = world.CreateGameObject("Knob", &go->transform());
        knob = k->AddComponent<engine::RectTransform>();
        // The knob lies over the stick's centre, so it must not take the press meant for the
        // stick.
        k->AddComponent<engine::Image>()->raycastTarget = false;
        stick->handle = knob;
        world.StepFrames(1);
        // Read after the frame above, once the canvas has had a chance to lay out its children.
        centre = engine::RectTransform::ScreenRectOf(*go).center();
    }
};

TEST(TouchJoystick, DraggingMovesTheKnobAndLettingGoReturnsIt) {
    Pad p;
    auto& events = p.world.events();
    ASSERT_TRUE(events.PressAt(p.centre));
    events.DragTo(p.centre + engine::Vec2(30, 0));
    EXPECT_TRUE(p.stick->held());
    EXPECT_NEAR(p.stick->value().x, 0.5f, 1e-3f);
    EXPECT_NEAR(p.knob->anchoredPosition.x, 30.0f, 1e-3f);
    // The drag goes 200 px, but the value stops at 1 and the knob at 60. The sign flips because
    // screen y runs down while anchoredPosition runs up.
    events.DragTo(p.centre + engine::Vec2(0, -200));
    EXPECT_NEAR(p.stick->value().y, 1.0f, 1e-3f);
    EXPECT_NEAR(p.knob->anchoredPosition.y, 60.0f, 1e-3f);
    events.ReleaseAt(p.centre + engine::Vec2(0, -200));
    EXPECT_FALSE(p.stick->held());
    EXPECT_EQ(p.stick->value(), engine::Vec2(0, 0));
    // Exact comparison: the knob must snap back fully on release, not ease towards the centre.
    EXPECT_EQ(p.knob->anchoredPosition, engine::Vec2(0, 0));
}

TEST(TouchJoystick, HiddenImagesMakeItUntouchable) {
    Pad p;
    // Covers the stick's own Image as well as the knob's, so no visible part is left to press.
    for (engine::Image* img : p.stick->gameObject().GetComponentsInChildren<engine::Image>(true))
        img->SetEnabled(false);
    EXPECT_FALSE(p.stick->IsUsable());
    p.world.events().PressAt(p.centre);
    p.world.events().DragTo(p.centre + engine::Vec2(30, 0));
    // The drag is sent although the press found no stick, so a stray drag must not start a hold
    // either.
    EXPECT_FALSE(p.stick->held());
    EXPECT_EQ(p.stick->value(), engine::Vec2(0, 0));
}

}  // namespace
