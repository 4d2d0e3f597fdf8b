/*
 * Builds a small touch interface in code, feeds it simulated keys, presses and drags, and checks
 * what the rest of the game would read from the input axes, the controls and the cursor. Each test
 * makes its own Layer, changes or presses something, and steps the world. AxisProbe copies the
 * axes in its Update, so its values change only when a frame runs; questions put straight to the
 * controls need no frame in between.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Cursor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kits/touch/TouchControls.h"
#include "kits/touch/TouchJoystick.h"
#include "kits/touch/TouchLookPad.h"

namespace {

using kits::TouchControls;

// Reads the axes the way the player does: during the frame.
class AxisProbe : public engine::Component {
  public:
    float horizontal = 0, vertical = 0, lookX = 0;
    engine::Vec2 move{0, 0};
    void Update() override {
        horizontal = engine::Input::GetAxis("Horizontal");
        vertical = engine::Input::GetAxis("Vertical");
        lookX = engine::Input::GetAxis("Mouse X");
        move = TouchControls::Move();
    }
};

// The canvas object also carries the controls, the stick and the pad are its children, and the
// probe sits on a separate player. The world owns them all and the pointers only borrow, so a
// pointer must not be used once its object or component has been destroyed.
struct Layer {
    engine::World world;
    engine::Canvas* canvas = nullptr;
    kits::TouchJoystick* stick = nullptr;
    kits::TouchLookPad* pad = nullptr;
    TouchControls* controls = nullptr;
    AxisProbe* probe = nullptr;

    Layer() {
        engine::GameObject* go = world.CreateGameObject("PadCanvas");
        canvas = go->AddComponent<engine::Canvas>();
        controls = go->AddComponent<TouchControls>();
        engine::GameObject* s = world.CreateGameObject("JoyStick", &go->transform());
        auto* rect = s->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->anchoredPosition = {200, 200};
        rect->sizeDelta = {180, 180};
        s->AddComponent<engine::Image>();
        stick = s->AddComponent<kits::TouchJoystick>();
        engine::GameObject* p = world.CreateGameObject("LookPad", &go->transform());
        auto* prect = p->AddComponent<engine::RectTransform>();
        // The anchors run from half to full width and over the full height, and a zero sizeDelta
        // adds nothing, so the pad covers one half of its parent.
        prect->SetAnchors({0.5f, 0}, {1, 1});
        prect->sizeDelta = {0, 0};
        p->AddComponent<engine::Image>()->color.a = 0;
        pad = p->AddComponent<kits::TouchLookPad>();
        probe = world.CreateGameObject("Player")->AddComponent<AxisProbe>();
        // One frame lets the components start, so each test begins with controls that are already
        // running.
        world.StepFrames(1);
    }
    engine::Vec2 Centre(engine::Component* c) {
        return engine::RectTransform::ScreenRectOf(c->gameObject()).center();
    }
};

TEST(TouchControls, KeyboardWalksOnlyWhileTheStickIsAvailable) {
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so a case can change
        // nothing but the Layer it is handed.
        void (*arrange)(Layer&);
        bool walks;
    } cases[] = {
        {"layer up", [](Layer&) {}, true},
        {"terminal open (layer off)", [](Layer& l) { l.canvas->SetEnabled(false); }, false},
        {"cut-scene (stick hidden)",
         [](Layer& l) { l.stick->GetComponent<engine::Image>()->SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Layer for each case keeps a disabled canvas or a held key from reaching the next
        // one.
        Layer l;
        c.arrange(l);
        l.world.input().SetKeyState(engine::Key::D, true);
        // Thirty frames leave room for an axis that climbs gradually to pass 0.5; a blocked axis
        // must still be exactly zero after the same time.
        l.world.StepFrames(30);
        if (c.walks) {
            EXPECT_GT(l.probe->horizontal, 0.5f);
            EXPECT_GT(l.probe->move.x, 0.5f);
        } else {
            EXPECT_EQ(l.probe->horizontal, 0.0f);
            EXPECT_EQ(l.probe->move.x, 0.0f);
        }
    }
}

TEST(TouchControls, TheStickAndThePadDriveTheSameAxes) {
    Layer l;
    auto& events = l.world.events();
    events.PressAt(l.Centre(l.stick));
    // Screen y grows downwards here: a drag of -60 from the centre has to read as vertical +1,
    // full forward.
    events.DragTo(l.Centre(l.stick) + engine::Vec2(0, -60));
    l.world.StepFrames(2);
    EXPECT_NEAR(l.probe->vertical, 1.0f, 1e-3f);
    events.ReleaseAt(l.Centre(l.stick));
    l.world.StepFrames(2);
    EXPECT_EQ(l.probe->vertical, 0.0f);

    events.PressAt(l.Centre(l.pad));
    events.DragTo(l.Centre(l.pad) + engine::Vec2(40, 0));
    // No new drag comes between these two frames, yet the axis must still be positive after the
    // second.
    l.world.StepFrames(2);
    EXPECT_GT(l.probe->lookX, 0.0f);
    events.ReleaseAt(l.Centre(l.pad) + engine::Vec2(40, 0));
    l.world.StepFrames(2);
    EXPECT_EQ(l.probe->lookX, 0.0f);
}

// The controls remember their look pads between frames; a pad that comes or goes later still
// counts from the next question on.
TEST(TouchControls, LookFollowsThePadsAsTheyComeAndGo) {
    Layer l;
    EXPECT_TRUE(l.controls->LookAllowed());
    // No frame is stepped before the next question, so the answer has to reflect the image's state
    // at the moment of asking.
    l.pad->GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_FALSE(l.controls->LookAllowed()) << "the only pad hidden";
    engine::Destroy(l.pad);
    // The frame completes the destruction; from here on l.pad is dangling and must stay unused.
    l.world.StepFrames(1);
    EXPECT_TRUE(l.controls->LookAllowed()) << "no pad at all: looking is free";
    engine::GameObject* p = l.world.CreateGameObject("SecondPad", &l.canvas->transform());
    p->AddComponent<engine::RectTransform>();
    p->AddComponent<engine::Image>()->SetEnabled(false);
    p->AddComponent<kits::TouchLookPad>();
    // Again no frame has run since the pad was added, so a remembered list that is refreshed only
    // once a frame would fail here.
    EXPECT_FALSE(l.controls->LookAllowed()) << "a new pad, hidden";
}

TEST(TouchControls, ThePointerIsCapturedOnlyWhileTheLayerIsUp) {
    Layer l;
    EXPECT_TRUE(engine::Cursor::IsLocked());
    l.canvas->SetEnabled(false);
    l.world.StepFrames(1);
    EXPECT_FALSE(engine::Cursor::IsLocked());
    l.canvas->SetEnabled(true);
    l.world.StepFrames(1);
    EXPECT_TRUE(engine::Cursor::IsLocked());
    // The lock is global state, outside the world, so removing the controls has to release it as
    // well.
    l.world.Destroy(&l.controls->gameObject());
    l.world.StepFrames(1);
    EXPECT_FALSE(engine::Cursor::IsLocked());
}

}  // namespace
