/*
 * Feeds key, text, mouse and axis changes to a World's Input between frames and reads them back
 * from inside a component's Update. The start of the next frame turns such a change into a
 * one-frame edge, a held state or an axis value. InFrame ties the two halves together: it puts a
 * reader into Probe, steps one frame and returns what was seen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Key;

// Runs a check inside each frame's Update, where components read input; between frames the
// one-frame edges are already cleared.
class Probe : public engine::Component {
  public:
    std::function<void()> each;
    void Update() override {
        if (each) each();
    }
};

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        probe = world.CreateGameObject("Probe")->AddComponent<Probe>();
        world.StepFrames(1);  // Start
    }
    // Runs one frame and returns what `read` saw in it.
    template <class F>
    auto InFrame(F read) {
        decltype(read()) seen{};
        // The lambda refers to locals of this call, so it must be cleared before returning; a
        // later frame would otherwise use dead references. Setting it also replaces any function
        // the test had installed.
        probe->each = [&] { seen = read(); };
        world.StepFrames(1);
        probe->each = nullptr;
        return seen;
    }
    engine::World world;
    // Bound to the input of world, so world must be declared above it: members are initialised in
    // order of declaration.
    Input& in = world.input();
    Probe* probe = nullptr;
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    auto edges = [&] {
        return std::tuple(Input::GetKeyDown(Key::F), Input::GetKey(Key::F), Input::GetKeyUp(Key::F));
    };
    in.SetKeyState(Key::F, true);
    EXPECT_EQ(InFrame(edges), std::tuple(true, true, false));
    EXPECT_EQ(InFrame(edges), std::tuple(false, true, false));
    in.SetKeyState(Key::F, false);
    EXPECT_EQ(InFrame(edges), std::tuple(false, false, true));
    EXPECT_EQ(InFrame(edges), std::tuple(false, false, false));
}

TEST_F(InputTest, ATapBetweenFramesShowsBothEdgesInOneFrame) {
    int downs = 0, ups = 0, backs = 0;
    std::string typed;
    // The counts add up over all three frames, so 1 means that the edge was seen in exactly one of
    // them. The newline in the added text does not reach InputString.
    probe->each = [&] {
        downs += Input::GetKeyDown(Key::P);
        ups += Input::GetKeyUp(Key::P);
        backs += Input::BackPressed();
        typed += Input::InputString();
    };
    in.SetKeyState(Key::P, true);
    in.SetKeyState(Key::P, false);
    in.SetKeyState(Key::Escape, true);
    in.AddText("ab\n");
    world.StepFrames(3);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(backs, 1);  // held Escape is one back press
    EXPECT_EQ(typed, "ab");
    EXPECT_FALSE(in.KeyHeld(Key::P));
}

TEST_F(InputTest, MovementAxesSmoothTowardsTheKeysAndBack) {
    in.SetKeyState(Key::D, true);
    world.StepFrames(10);  // 1/6 s at 3 units a second
    EXPECT_NEAR(in.Axis("Horizontal"), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(in.AxisRaw("Horizontal"), 1);
    world.StepFrames(20);
    EXPECT_FLOAT_EQ(in.Axis("Horizontal"), 1);  // reaches 1 and stays there

    in.SetKeyState(Key::D, false);
    world.StepFrames(10);
    EXPECT_NEAR(in.Axis("Horizontal"), 0.5f, 1e-4);
    world.StepFrames(20);
    EXPECT_FLOAT_EQ(in.Axis("Horizontal"), 0);

    in.SetKeyState(Key::UpArrow, true);
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(in.Axis("Vertical"), 1);
    // The opposite direction snaps through 0 at once instead of easing back.
    in.SetKeyState(Key::UpArrow, false);
    in.SetKeyState(Key::S, true);
    // One frame moves the axis by 3 / 60 = 0.05. Starting from 0 that gives -0.05, whereas easing
    // back from 1 would give 0.95.
    world.StepFrames(1);
    EXPECT_NEAR(in.Axis("Vertical"), -0.05f, 1e-4);
}

TEST_F(InputTest, OverrideReplacesAnAxisForOneFrame) {
    in.SetKeyState(Key::W, true);
    // Thirty frames bring the smoothed axis to 1 before the override, so reading 1.0 in the second
    // frame shows that the override left the smoothed value alone.
    world.StepFrames(30);
    auto axes = [&] {
        return std::tuple(Input::GetAxis("Vertical"), Input::GetAxisRaw("Vertical"),
                          Input::GetAxis("Mouse X"));
    };
    in.SetAxisOverride("Vertical", -0.25f);
    in.SetAxisOverride("Mouse X", 2);
    EXPECT_EQ(InFrame(axes), std::tuple(-0.25f, -0.25f, 2.0f));
    EXPECT_EQ(InFrame(axes), std::tuple(1.0f, 1.0f, 0.0f));

    // Set by a component during a frame (a touch joystick), it holds through the next frame.
    probe->each = [&] { in.SetAxisOverride("Horizontal", 0.5f); };
    world.StepFrames(1);
    // InFrame replaces the function that sets the override, so it is not renewed: 0.5 is read once
    // more, and then 0.
    EXPECT_FLOAT_EQ(InFrame([&] { return Input::GetAxis("Horizontal"); }), 0.5f);
    EXPECT_FLOAT_EQ(InFrame([&] { return Input::GetAxis("Horizontal"); }), 0);
}

TEST_F(InputTest, MouseAxesAreThisFramesMotionTimesSensitivity) {
    auto look = [&] { return std::tuple(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")); };
    // The two deltas add up to (10, -5); at 0.1 that is 1.0 across and, with the vertical sign
    // turned, 0.5 up.
    in.AddMouseDelta({6, -2});
    in.AddMouseDelta({4, -3});
    EXPECT_EQ(InFrame(look), std::tuple(1.0f, 0.5f));  // 10 right, 5 up, at 0.1
    in.SetMouseSensitivity(0.2f);
    in.AddMouseDelta({10, 0});
    EXPECT_EQ(InFrame(look), std::tuple(2.0f, 0.0f));
    EXPECT_EQ(InFrame(look), std::tuple(0.0f, 0.0f));
}

TEST_F(InputTest, MouseButtonsAndPointerLatchAtFrameStart) {
    auto mouse = [&] {
        return std::tuple(Input::GetMouseButtonDown(1), Input::GetMouseButton(1), Input::GetMouseButtonUp(1),
                          Input::MousePosition());
    };
    in.SetPointer({300, 200});
    in.SetMouseButton(1, true);
    EXPECT_FALSE(in.MouseHeld(1));  // not before the frame starts
    EXPECT_EQ(InFrame(mouse), std::tuple(true, true, false, engine::Vec2(300, 200)));
    // The release also waits for the next frame, which reports the up edge, and the pointer keeps
    // its position.
    in.ReleaseAll();  // focus lost: nothing stays held
    EXPECT_EQ(InFrame(mouse), std::tuple(false, false, true, engine::Vec2(300, 200)));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, UnknownAxisReadsZero) {
    EXPECT_FLOAT_EQ(in.Axis("Jump"), 0);
    EXPECT_FLOAT_EQ(in.AxisRaw("Jump"), 0);
}

}  // namespace
