/*
 * Checks which control a pointer reaches and when a press and a release make a click. The tests
 * place buttons, images and triggers on canvases, then drive the event system in one of three
 * ways: at a screen point, at a given object, or through the world's input while frames are
 * stepped. The return values tell whether a control was reached, and the counters and logs filled
 * by listeners tell what was really called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::Vec2;

class EventSystemTest : public UiFixture {};

// A spans x 100 to 300 and B 150 to 350, both y 100 to 200, so x = 250 lies in both and B wins as
// the later sibling. The child is placed relative to A and covers 100 to 140 both ways: (120, 120)
// hits it, (120, 180) is below it.
TEST_F(EventSystemTest, LaterSiblingAndDeeperChildAreOnTop) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    int first = 0, second = 0, child = 0;
    Button* a = MakeButton(canvas, "A", 100, 100, 200, 100, first);
    MakeButton(canvas, "B", 150, 100, 200, 100, second);  // overlaps A's right half
    MakeButton(a, "Child", 0, 0, 40, 40, child);          // inside A, left of B

    EXPECT_TRUE(events.ClickAt({250, 150}));  // A and B overlap: B came later
    EXPECT_TRUE(events.ClickAt({120, 120}));  // A's child over A
    EXPECT_TRUE(events.ClickAt({120, 180}));  // A alone
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(child, 1);
}

// Sorting order comes before age: Top was made first but has order 5, so it wins at (50, 50).
// Bottom and SameOrder share order 0, so the later one wins at (250, 250), and (150, 150) lies in
// Low alone.
TEST_F(EventSystemTest, HigherSortingOrderThenLaterCanvasIsOnTop) {
    int low = 0, high = 0, later = 0;
    engine::Canvas* top = MakeCanvas("Top", 5);
    MakeButton(top, "High", 0, 0, 100, 100, high);
    engine::Canvas* bottom = MakeCanvas("Bottom", 0);  // created later, sorted lower
    MakeButton(bottom, "Low", 0, 0, 300, 300, low);
    engine::Canvas* sameOrder = MakeCanvas("SameOrder", 0);
    MakeButton(sameOrder, "Later", 200, 200, 100, 100, later);

    events.ClickAt({50, 50});
    events.ClickAt({250, 250});
    events.ClickAt({150, 150});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(low, 1);

    // A disabled canvas no longer stands in the way, so the same point now reaches Low.
    top->SetEnabled(false);
    events.ClickAt({50, 50});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 2);
}

// Each case hides or disables the front button in one way. Hidden buttons must neither be
// clicked nor stop the click reaching the button behind; a non-interactable one must swallow it.
struct HideCase {
    const char* name;
    // Gets the front button and the outer canvas, and changes whatever should keep that button
    // from being clicked.
    std::function<void(Button& front, engine::Canvas& canvas)> apply;
    // Expected clicks on the button behind: 1 when the click goes through the front one, 0 when it
    // is swallowed or the whole outer canvas is off.
    int backClicks;
};

// Each case builds a back button that covers a larger area and a smaller front one inside a nested
// canvas, applies its change, then clicks where both lie. The front button must never count a
// click.
TEST_F(EventSystemTest, HiddenOrNonInteractableButtonsCannotBeClicked) {
    const std::vector<HideCase> cases = {
        {"object inactive", [](Button& b, engine::Canvas&) { b.gameObject().SetActive(false); }, 1},
        {"parent inactive",
         [](Button& b, engine::Canvas&) { b.gameObject().ParentObject()->SetActive(false); }, 1},
        {"canvas disabled", [](Button&, engine::Canvas& c) { c.SetEnabled(false); }, 0},
        {"nested canvas disabled",
         [](Button& b, engine::Canvas&) {
             // The button's parent is the group with the nested canvas. Turning that off hides the
             // front button but leaves the outer canvas and the back button working.
             b.gameObject().ParentObject()->GetComponent<engine::Canvas>()->SetEnabled(false);
         },
         1},
        {"image disabled",
         [](Button& b, engine::Canvas&) { b.GetComponent<engine::Image>()->SetEnabled(false); }, 1},
        {"not a raycast target",
         [](Button& b, engine::Canvas&) { b.GetComponent<engine::Image>()->raycastTarget = false; }, 1},
        {"not interactable", [](Button& b, engine::Canvas&) { b.interactable = false; }, 0},
    };
    for (const HideCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Canvas* canvas = MakeCanvas("Canvas");
        int back = 0, front = 0;
        MakeButton(canvas, "Back", 0, 0, 400, 400, back);
        engine::GameObject* group = world.CreateGameObject("Group", &canvas->transform());
        group->AddComponent<engine::Canvas>();  // nested: part of the outer one
        Button* f = MakeButton(group->GetComponent<engine::Canvas>(), "Front", 100, 100, 100, 100, front);
        c.apply(*f, *canvas);

        const bool clicked = events.ClickAt({150, 150});
        EXPECT_EQ(front, 0);
        EXPECT_EQ(back, c.backClicks);
        // A swallowed click and a click on nothing both return false; true means that the back
        // button was reached.
        EXPECT_EQ(clicked, c.backClicks == 1);
        // A click aimed straight at the object follows the same rules as one at a screen point.
        EXPECT_FALSE(events.Click(f->gameObject()));
        EXPECT_EQ(front, 0);
        // Removed at once, so that the next case does not click into leftovers of this one, whose
        // counters end with the iteration.
        world.DestroyImmediate(&canvas->gameObject());
    }
}

// An image without a control still blocks what lies under it. That is why the two queries differ
// at the same point: the pointer is over UI, yet there is no control there.
TEST_F(EventSystemTest, CoveredButtonIsNotClicked) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* b = MakeButton(canvas, "Button", 100, 100, 100, 50, clicks);
    MakeImage(canvas, "Dialog", 0, 0, 640, 360);  // a panel drawn over it, no control on it

    EXPECT_FALSE(events.ClickAt({150, 125}));
    EXPECT_FALSE(events.Click(b->gameObject()));
    EXPECT_TRUE(events.IsPointerOverUI({150, 125}));
    EXPECT_EQ(events.ControlAt({150, 125}), nullptr);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameControl) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    Button* left = MakeButton(canvas, "A", 0, 0, 100, 100, a);
    MakeButton(canvas, "B", 200, 0, 100, 100, b);

    // PressAt tells whether a control took the press, ReleaseAt whether the release completed a
    // click.
    EXPECT_TRUE(events.PressAt({50, 50}));
    EXPECT_TRUE(left->isPressed());
    EXPECT_FALSE(events.ReleaseAt({250, 50}));  // slid off onto B
    EXPECT_FALSE(left->isPressed());
    // (150, 50) lies in the gap between A, which ends at 100, and B, which starts at 200. The
    // release over A then has no press to belong to, so it is no click.
    EXPECT_FALSE(events.PressAt({150, 50}));   // on nothing
    EXPECT_FALSE(events.ReleaseAt({50, 50}));  // released over A
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);

    events.PressAt({10, 10});
    EXPECT_TRUE(events.ReleaseAt({90, 90}));  // anywhere over the same control
    EXPECT_EQ(a, 1);
}

TEST_F(EventSystemTest, ClickOnALabelReachesItsButton) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* b = MakeButton(canvas, "Button", 100, 100, 200, 60, clicks);
    engine::GameObject* label = MakeImage(b, "Label", 10, 10, 50, 20);
    // With the image off, the text is what is left of the label for a pointer to hit.
    label->GetComponent<engine::Image>()->SetEnabled(false);
    label->AddComponent<engine::Text>()->SetText("Go");

    // The label has no control of its own, so the click goes up to the button that holds it.
    EXPECT_TRUE(events.Click(*label));
    EXPECT_TRUE(events.Click(b->gameObject()));
    EXPECT_EQ(clicks, 2);
}

// A trigger takes the pointer without any button. Its up list fires wherever the pointer is let
// go, while its click list needs the release over the trigger too, and then runs after up.
TEST_F(EventSystemTest, EventTriggerListsFireOnPressReleaseAndClick) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::GameObject* hold = MakeImage(canvas, "FillControl", 0, 0, 100, 100);
    auto* trigger = hold->AddComponent<engine::EventTrigger>();
    std::vector<std::string> log;
    trigger->pointerDown.AddListener([&] { log.push_back("down"); });
    trigger->pointerUp.AddListener([&] { log.push_back("up"); });
    trigger->pointerClick.AddListener([&] { log.push_back("click"); });

    events.PressAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));
    events.ReleaseAt({500, 500});  // let go elsewhere: still up, no click
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    events.ClickAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "down", "up", "click"}));
}

// Input changes take effect when a frame is stepped, so each StepFrames call stands for one look
// at the mouse. Moving within the button while it is held, from (150, 150) to (160, 140), does not
// break the click.
TEST_F(EventSystemTest, RealPointerFromInputClicksInTheFrame) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton(canvas, "Button", 100, 100, 100, 100, clicks);
    engine::Input& in = world.input();

    in.SetPointer({150, 150});
    in.SetMouseButton(0, true);
    world.StepFrames(1);
    EXPECT_EQ(clicks, 0);
    in.SetPointer({160, 140});
    world.StepFrames(1);
    in.SetMouseButton(0, false);
    world.StepFrames(1);
    EXPECT_EQ(clicks, 1);

    // Pressed and released between two frames: still one click.
    in.SetMouseButton(0, true);
    in.SetMouseButton(0, false);
    // The button is up again when the frame looks, so the current state alone would show nothing;
    // the press and release in between must have been remembered.
    world.StepFrames(1);
    EXPECT_EQ(clicks, 2);

    // Held outside, then released over the button: no click.
    in.SetPointer({10, 10});
    in.SetMouseButton(0, true);
    world.StepFrames(1);
    in.SetPointer({150, 150});
    in.SetMouseButton(0, false);
    world.StepFrames(1);
    EXPECT_EQ(clicks, 2);
}

// The flag is checked at the release as well, so a valid press alone does not earn the click.
TEST_F(EventSystemTest, ButtonMadeNonInteractableWhileHeldDoesNotClick) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* b = MakeButton(canvas, "Button", 0, 0, 100, 100, clicks);
    events.PressAt({50, 50});
    b->interactable = false;
    EXPECT_FALSE(events.ReleaseAt({50, 50}));
    EXPECT_EQ(clicks, 0);
}

// A control that was pressed must hear the release even if it was hidden meanwhile, or something
// that runs while held would never stop. It gets up but no click.
TEST_F(EventSystemTest, ReleaseEndsThePressOfAControlHiddenWhileHeld) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::GameObject* panel = MakeImage(canvas, "Panel", 0, 0, 200, 200);
    engine::GameObject* hold =
        MakeImage(panel->GetComponent<engine::RectTransform>(), "FillControl", 0, 0, 100, 100);
    auto* trigger = hold->AddComponent<engine::EventTrigger>();
    std::vector<std::string> log;
    // Only up and click are logged, so the log is still empty after a press and holds just what
    // the release caused.
    trigger->pointerUp.AddListener([&] { log.push_back("up"); });
    trigger->pointerClick.AddListener([&] { log.push_back("click"); });
    engine::Input& in = world.input();

    struct Case {
        const char* name;
        // show undoes hide, so each half of a case starts with the control visible.
        std::function<void()> hide, show;
    };
    const std::vector<Case> cases = {
        {"parent hidden", [&] { panel->SetActive(false); }, [&] { panel->SetActive(true); }},
        {"control hidden", [&] { hold->SetActive(false); }, [&] { hold->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The real mouse.
        in.SetPointer({50, 50});
        in.SetMouseButton(0, true);
        world.StepFrames(1);
        c.hide();
        in.SetMouseButton(0, false);
        world.StepFrames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"up"}));  // ended, but no click on a hidden control
        c.show();
        // The script's pointer: releasing the hidden control it pressed reaches it.
        log.clear();
        // The same sequence without the mouse, aimed at the object itself. ASSERT, since a release
        // proves nothing unless the press was taken.
        ASSERT_TRUE(events.Press(*hold));
        c.hide();
        // True although the object is hidden, because it is the one that was pressed.
        EXPECT_TRUE(events.Release(*hold));
        EXPECT_EQ(log, (std::vector<std::string>{"up"}));
        c.show();
    }
    // Releasing something else than what was pressed is still no reach.
    engine::GameObject* other = MakeImage(canvas, "Other", 300, 0, 50, 50);
    other->AddComponent<engine::EventTrigger>();
    ASSERT_TRUE(events.Press(*hold));
    panel->SetActive(false);
    // Other is visible and has a trigger, so the false result comes from its not being the pressed
    // control.
    EXPECT_FALSE(events.Release(*other));
}

}  // namespace
