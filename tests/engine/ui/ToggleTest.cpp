/*
 * Clicks a toggle and sets it from code, checking that its state, its check mark and its change
 * event stay in step.
 */
#include <gtest/gtest.h>

#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class ToggleTest : public UiFixture {};

TEST_F(ToggleTest, ClickFlipsAndTheCheckMarkFollows) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::GameObject* go = MakeImage(canvas, "Sound", 0, 0, 50, 50);
    engine::GameObject* mark = MakeImage(canvas, "Check", 0, 0, 10, 10);
    // The mark is drawn later and covers the toggle's top-left corner, so it must let clicks
    // through.
    mark->GetComponent<engine::Image>()->raycastTarget = false;
    auto* t = go->AddComponent<engine::Toggle>();
    t->graphic = mark->GetComponent<engine::Image>();
    int changes = 0;
    t->onValueChanged.AddListener([&] { ++changes; });

    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(events.Click(*go));
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(mark->GetComponent<engine::Image>()->enabled());
    t->SetIsOn(true);
    t->SetIsOn(true);
    EXPECT_TRUE(mark->GetComponent<engine::Image>()->enabled());
    // The click and the first SetIsOn; the second one changes nothing and stays silent.
    EXPECT_EQ(changes, 2);
}

}  // namespace
