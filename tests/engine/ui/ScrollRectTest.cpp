#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::ScrollRect;
using engine::Vec2;

// A 200x200 view at (100, 100) over a 200x600 list of three 200-pixel rows with a button each.
class ScrollRectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        engine::GameObject* view = MakeImage(canvas, "Scroll", 100, 100, 200, 200);
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        engine::GameObject* content = world.CreateGameObject("Content", &view->transform());
        scroll->content = Place(content, 0, 0, 200, 600);
        for (int i = 0; i < 3; ++i)
            rows[i] = MakeButton(scroll->content.get(), "Row" + std::to_string(i), 0, 200.0f * i, 200, 200,
                                 clicks[i]);
        world.StepFrames(1);  // Start applies the initial position
    }
    ScrollRect* scroll = nullptr;
    engine::Button* rows[3] = {};
    int clicks[3] = {};
};

TEST_F(ScrollRectTest, StartsAtTheTopAndDragClampsToTheContent) {
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
    EXPECT_FLOAT_EQ(scroll->content->ScreenRect().y, 100);

    events.PressAt({200, 250});
    events.DragTo({200, 50});  // pull up by 200
    EXPECT_FLOAT_EQ(scroll->content->ScreenRect().y, -100);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-5);
    events.DragTo({200, -900});  // far past the end: stops at the bottom
    events.ReleaseAt({200, -900});
    EXPECT_FLOAT_EQ(scroll->content->ScreenRect().yMax(), 300);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-5);
}

TEST_F(ScrollRectTest, ScrolledAwayRowsCannotBeClickedOutsideTheView) {
    // Row 1 lies below the view at first (y 300..500): a click there hits nothing.
    EXPECT_FALSE(events.ClickAt({200, 400}));
    EXPECT_FALSE(events.Click(rows[1]->gameObject()));
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_TRUE(events.Click(rows[1]->gameObject()));
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(clicks[1], 1);
}

TEST_F(ScrollRectTest, WheelScrollsTheViewUnderThePointer) {
    world.input().SetPointer({200, 200});
    world.input().AddScroll({0, -5});  // towards the user: further down the list
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(scroll->content->ScreenRect().y, 0);
}

}  // namespace
