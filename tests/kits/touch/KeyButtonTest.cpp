/*
 * Checks that a keyboard key can stand in for a touch on a UI button and that the caption names
 * that key. Each test that needs a live button builds a Hud with one bound to E, steps a frame so
 * the label gets its suffix, then taps or holds the key. Clicks are counted by the button's own
 * onClick, so the key has to end in the same event as a touch.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kits/touch/KeyButton.h"

namespace {

struct Hud {
    engine::World world;
    engine::GameObject* canvas = nullptr;
    engine::Button* button = nullptr;
    engine::Text* caption = nullptr;
    kits::KeyButton* key = nullptr;
    int clicks = 0;

    Hud() {
        canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = world.CreateGameObject("PatrolBtn", &canvas->transform());
        go->AddComponent<engine::RectTransform>()->sizeDelta = {200, 80};
        go->AddComponent<engine::Image>();
        button = go->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        engine::GameObject* label = world.CreateGameObject("Label", &go->transform());
        label->AddComponent<engine::RectTransform>();
        caption = label->AddComponent<engine::Text>();
        // Keeps the caption from taking pointer hits, which leaves the button's Image as the
        // target beneath it.
        caption->raycastTarget = false;
        caption->SetText("Take Nozzle");
        key = go->AddComponent<kits::KeyButton>();
        key->key = "E";
    }
    // Gives the pressed and the released state a frame each. Setting both before a single step
    // would leave no frame in which the key is down.
    void Tap(engine::Key k) {
        world.input().SetKeyState(k, true);
        world.StepFrames(1);
        world.input().SetKeyState(k, false);
        world.StepFrames(1);
    }
};

TEST(KeyButton, TheLabelShowsTheKey) {
    // The separating space appears only when there is a caption, Alpha1 is shortened to 1, and an
    // empty key adds no brackets.
    struct Case {
        std::string caption, key, shown;
    } cases[] = {{"Take Nozzle", "E", "Take Nozzle [E]"},
                 {"Order", "Alpha1", "Order [1]"},
                 {"", "Space", "[Space]"},
                 {"Throw", "", "Throw"}};
    for (auto& c : cases) EXPECT_EQ(kits::KeyButton::LabelWithKey(c.caption, c.key), c.shown);

    Hud hud;
    hud.world.StepFrames(1);
    EXPECT_EQ(hud.caption->text(), "Take Nozzle [E]");
    // Further frames must not add the suffix again, which would give "Take Nozzle [E] [E]".
    hud.world.StepFrames(5);
    EXPECT_EQ(hud.caption->text(), "Take Nozzle [E]");
}

TEST(KeyButton, TheKeyClicksOnlyAButtonATouchCouldClick) {
    struct Case {
        const char* what;
        void (*arrange)(Hud&);
        int clicks;
    } cases[] = {
        {"shown", [](Hud&) {}, 1},
        {"other key", [](Hud& h) { h.key->key = "Q"; }, 0},
        {"hidden", [](Hud& h) { h.button->gameObject().SetActive(false); }, 0},
        {"greyed out", [](Hud& h) { h.button->interactable = false; }, 0},
        {"canvas off", [](Hud& h) { h.canvas->GetComponent<engine::Canvas>()->SetEnabled(false); }, 0},
        {"covered by a panel",
         [](Hud& h) {
             // The full-size panel is added after the button under the same canvas, so it lies on
             // top. Its listener adds 100, which tells a click on the wrong button from one on the
             // covered button; the expected 0 rules out both.
             engine::GameObject* panel = h.world.CreateGameObject("PausePannel", &h.canvas->transform());
             panel->AddComponent<engine::RectTransform>()->Stretch();
             panel->AddComponent<engine::Image>();
             auto* other = panel->AddComponent<engine::Button>();
             other->onClick.AddListener([&h] { h.clicks += 100; });
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hud hud;
        hud.world.StepFrames(1);
        // The change is made after the first frame, so the component must check the button's state
        // when the key is pressed, not just at start-up.
        c.arrange(hud);
        hud.Tap(engine::Key::E);
        EXPECT_EQ(hud.clicks, c.clicks);
    }
}

TEST(KeyButton, HoldingTheKeyClicksOnce) {
    Hud hud;
    hud.world.StepFrames(1);
    hud.world.input().SetKeyState(engine::Key::E, true);
    // The key stays down for all 30 frames, so only the change from up to down may click.
    hud.world.StepFrames(30);
    EXPECT_EQ(hud.clicks, 1);
}

}  // namespace
