/*
 * Checks how held keys, a held mouse button and an event-system press become paired pointerDown
 * and pointerUp events on one control. Each test builds a fresh Gauge whose listeners count those
 * events, then sets input states and steps frames so the component can notice the change. The
 * counters tell a new press from a continued one, while held() covers only the holds that the
 * component keeps itself.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kits/touch/HoldControl.h"

namespace {

// The gauge's fill control in the lower right, and a back button in the upper left.
struct Gauge {
    engine::World world;
    engine::GameObject* control = nullptr;
    engine::GameObject* back = nullptr;
    kits::HoldControl* hold = nullptr;
    // Running totals that are not reset, so a second press in the same test is expected as 2.
    int downs = 0, ups = 0;

    Gauge() {
        engine::GameObject* canvas = world.CreateGameObject("MeterPannel");
        canvas->AddComponent<engine::Canvas>();
        control = world.CreateGameObject("FillControl", &canvas->transform());
        auto* rect = control->AddComponent<engine::RectTransform>();
        rect->SetAnchors({1, 0}, {1, 0});
        rect->anchoredPosition = {-150, 150};
        control->AddComponent<engine::Image>();
        auto* trigger = control->AddComponent<engine::EventTrigger>();
        // Both listeners capture this, so a Gauge must stay at the address where it was built.
        trigger->pointerDown.AddListener([this] { ++downs; });
        trigger->pointerUp.AddListener([this] { ++ups; });
        hold = control->AddComponent<kits::HoldControl>();

        back = world.CreateGameObject("BackBtn", &canvas->transform());
        auto* brect = back->AddComponent<engine::RectTransform>();
        brect->SetAnchors({0, 1}, {0, 1});
        brect->anchoredPosition = {100, -100};
        back->AddComponent<engine::Image>();
        back->AddComponent<engine::Button>();
        world.StepFrames(1);
    }
    // Steps no frame itself; callers must step the world before they check the counters.
    void Mouse(const engine::Vec2& at, bool down) {
        world.input().SetPointer(at);
        world.input().SetMouseButton(0, down);
    }
};

TEST(HoldControl, KeysAndTheMouseHoldTheControlUntilAllLetGo) {
    Gauge g;
    g.world.input().SetKeyState(engine::Key::Space, true);
    g.world.StepFrames(10);
    EXPECT_EQ(g.downs, 1);
    EXPECT_TRUE(g.hold->held());
    // Another way of holding joins in; letting go of one keeps it held.
    g.hold->altKey = "Enter";
    // Enter goes down before Space comes up, with no frame between, so no frame sees both
    // released. The hold passes from one key to the other and downs stays at 1.
    g.world.input().SetKeyState(engine::Key::Enter, true);
    g.world.input().SetKeyState(engine::Key::Space, false);
    g.world.StepFrames(5);
    EXPECT_EQ(g.ups, 0);
    g.world.input().SetKeyState(engine::Key::Enter, false);
    g.world.StepFrames(1);
    EXPECT_EQ(g.ups, 1);
    EXPECT_EQ(g.downs, 1);

    // The mouse held over the 3D view (not over any control) holds it too.
    g.Mouse({640, 360}, true);
    g.world.StepFrames(5);
    EXPECT_EQ(g.downs, 2);
    g.Mouse({640, 360}, false);
    g.world.StepFrames(1);
    EXPECT_EQ(g.ups, 2);
}

TEST(HoldControl, APressOnAnotherControlIsThatControlsAndAPressOnItselfIsTheEventSystems) {
    Gauge g;
    // The back button owns this press, so the rule that a press on the open view holds the control
    // must not apply.
    g.Mouse(engine::RectTransform::ScreenRectOf(*g.back).center(), true);
    g.world.StepFrames(3);
    g.Mouse(engine::RectTransform::ScreenRectOf(*g.back).center(), false);
    g.world.StepFrames(1);
    EXPECT_EQ(g.downs, 0);

    // Pressing the control itself reaches it once, through the event system only.
    g.Mouse(engine::RectTransform::ScreenRectOf(*g.control).center(), true);
    g.world.StepFrames(3);
    EXPECT_EQ(g.downs, 1);
    // held() is false although downs is 1, because this press came through the event system. Had
    // the component raised its own press too, downs would be 2.
    EXPECT_FALSE(g.hold->held());
    g.Mouse(engine::RectTransform::ScreenRectOf(*g.control).center(), false);
    g.world.StepFrames(1);
    EXPECT_EQ(g.ups, 1);
}

TEST(HoldControl, AnUnreachableControlIgnoresItsKeysAndAHiddenOneLetsGo) {
    Gauge g;
    g.control->GetComponent<engine::Image>()->SetEnabled(false);
    g.world.input().SetKeyState(engine::Key::Space, true);
    g.world.StepFrames(3);
    EXPECT_EQ(g.downs, 0);
    // Releasing Space here makes the next press a fresh one, made once the Image is back.
    g.world.input().SetKeyState(engine::Key::Space, false);
    g.world.StepFrames(1);

    g.control->GetComponent<engine::Image>()->SetEnabled(true);
    g.world.input().SetKeyState(engine::Key::Space, true);
    g.world.StepFrames(3);
    EXPECT_EQ(g.downs, 1);
    // The gauge closes while the key is still down: the control must not stay held.
    g.hold->SetEnabled(false);
    // No frame runs before this check: disabling has to raise pointerUp at once rather than wait
    // for an update.
    EXPECT_EQ(g.ups, 1);
}

}  // namespace
