/*
 * Checks that UIToggleHandler hides the on-screen controls and brings them back. Controls builds a
 * stick with a knob, a look pad on its own touch canvas, a mini map and one extra listed object,
 * and hands them to the handler. Two ways of hiding are told apart: some objects are deactivated,
 * while the stick stays active and only has its images switched off.
 */
#include <gtest/gtest.h>

#include "game/gameplay/UIToggleHandler.h"
#include "kits/touch/TouchJoystick.h"
#include "kits/touch/TouchLookPad.h"
#include "tests/game/gameplay/HudFixture.h"

namespace {

using roadside::UIToggleHandler;
using roadside::testing::HudFixture;

struct Controls {
    engine::World world;
    HudFixture hud{world};
    UIToggleHandler* toggle = nullptr;
    engine::GameObject* stick = nullptr;
    engine::Image* knob = nullptr;
    kits::TouchLookPad* pad = nullptr;
    engine::GameObject* listed = nullptr;

    // touchCanvasListed decides whether the touch canvas is also put in objectsToDisable. It is
    // assigned to the touchCanvas field in both cases, so the list entry is the only difference
    // between them.
    explicit Controls(bool touchCanvasListed) {
        engine::GameObject* layer = hud.Object("PadCanvas", true);
        layer->AddComponent<engine::Canvas>();
        stick = hud.Object("JoyStick", true, layer);
        stick->AddComponent<engine::RectTransform>();
        stick->AddComponent<engine::Image>();
        stick->AddComponent<kits::TouchJoystick>();
        engine::GameObject* knobObject = hud.Object("Knob", true, stick);
        knobObject->AddComponent<engine::RectTransform>();
        knob = knobObject->AddComponent<engine::Image>();
        engine::GameObject* touchCanvas = hud.Object("TouchPads", true, layer);
        engine::GameObject* padObject = hud.Object("LookPad", true, touchCanvas);
        padObject->AddComponent<engine::RectTransform>();
        padObject->AddComponent<engine::Image>();
        pad = padObject->AddComponent<kits::TouchLookPad>();

        toggle = hud.Object("UIToggle", true)->AddComponent<UIToggleHandler>();
        toggle->joyStick = stick;
        toggle->miniMap = hud.Object("MiniMap", true);
        toggle->touchCanvas = touchCanvas;
        listed = hud.Object("PauseButton", true);
        toggle->objectsToDisable.emplace_back(listed);
        if (touchCanvasListed) toggle->objectsToDisable.emplace_back(touchCanvas);
    }
    // The stick counts as shown only if its own image, the knob's image and the object itself are
    // all on, so a half-restored stick fails.
    bool StickShown() const {
        return stick->GetComponent<engine::Image>()->enabled() && knob->enabled() && stick->activeSelf();
    }
};

TEST(UIToggleHandler, EnableAfterDisableBringsBackEverythingButAnUnlistedTouchCanvas) {
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "touch canvas listed" : "touch canvas not listed");
        Controls c(listed);
        c.world.StepFrames(1);
        c.toggle->disableUI();
        EXPECT_FALSE(c.listed->activeSelf());
        EXPECT_FALSE(c.toggle->miniMap->activeSelf());
        EXPECT_FALSE(c.toggle->touchCanvas->activeSelf());
        EXPECT_FALSE(c.stick->GetComponent<engine::Image>()->enabled());
        EXPECT_FALSE(c.knob->enabled());
        // The pad is a component below the touch canvas with an enabled flag of its own, so it is
        // checked apart from the canvas.
        EXPECT_FALSE(c.pad->enabled());
        // Hidden, but still there: only its images are off.
        EXPECT_TRUE(c.stick->activeSelf());
        EXPECT_FALSE(c.stick->GetComponent<kits::TouchJoystick>()->IsUsable());

        c.toggle->enableUI();
        EXPECT_TRUE(c.listed->activeSelf());
        EXPECT_TRUE(c.toggle->miniMap->activeSelf());
        EXPECT_TRUE(c.StickShown());
        EXPECT_TRUE(c.pad->enabled());
        // disableUI hides the touch canvas in both cases, but enableUI reactivates it only when it
        // is listed. The pad component is enabled again either way.
        EXPECT_EQ(c.toggle->touchCanvas->activeSelf(), listed);
        EXPECT_TRUE(c.stick->GetComponent<kits::TouchJoystick>()->IsUsable());
    }
}

TEST(UIToggleHandler, HidingTheStickBeforeStartStillFindsItsImages) {
    Controls c(false);
    // A cut-scene that begins on the scene's first frame calls in before Start has run.
    c.toggle->disableJoyStick();
    EXPECT_FALSE(c.knob->enabled());
    // The two images are the stick's own and the knob's. The count must still be two after the
    // first frame, which shows that Start does not add the same images a second time.
    EXPECT_EQ(c.toggle->joyStickImages.size(), 2u);
    c.world.StepFrames(1);
    EXPECT_EQ(c.toggle->joyStickImages.size(), 2u);
    c.toggle->enableJoyStick();
    EXPECT_TRUE(c.StickShown());
}

}  // namespace
