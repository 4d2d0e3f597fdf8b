/*
 * Checks how a slider turns values and pointer positions into its own value, and how the fill and
 * the change event follow. MakeSlider places the slider in screen pixels on a new canvas and
 * counts its notifications in the fixture. Pointer tests go through the event system, so hit
 * testing and dragging are covered as well.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Slider;

class SliderTest : public UiFixture {
  protected:
    Slider* MakeSlider(float x, float y, float w, float h) {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        engine::GameObject* go = MakeImage(canvas, "Slider", x, y, w, h);
        auto* s = go->AddComponent<Slider>();
        s->onValueChanged.AddListener([this] { ++changes; });
        return s;
    }
    int changes = 0;
};

struct ValueCase {
    float min, max;
    bool whole;
    float set, expected;
};

// The range holds after rounding too: 12.7 in 0..10 gives 10, not 13. NaN has no place in the
// range and ends at 0, the minimum.
TEST_F(SliderTest, ValueIsClampedToTheRangeAndRoundedForWholeNumbers) {
    const ValueCase cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},   {0, 1, false, 7, 1},
        {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4}, {0, 10, true, 12.7f, 10},
        {5, 10, true, -1, 5},        {10, 0, false, 20, 10},  // reversed range still clamps
        {0, 1, false, NAN, 0},
    };
    Slider* s = MakeSlider(0, 0, 200, 20);
    // One slider serves all the rows, so a row starts from the range and value left by the one
    // before.
    for (const ValueCase& c : cases) {
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(SliderTest, ChangeNotifiesOnlyWhenTheValueMoves) {
    Slider* s = MakeSlider(0, 0, 200, 20);
    s->SetValue(0.5f);
    s->SetValue(0.5f);
    s->SetValue(2);  // clamps to 1
    s->SetValue(3);  // still 1
    // Counted are the moves to 0.5 and to 1; a value that ends up equal to the current one stays
    // silent.
    EXPECT_EQ(changes, 2);
    s->SetValueWithoutNotify(0.1f);
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(s->value(), 0.1f);
}

TEST_F(SliderTest, FillFollowsTheValue) {
    Slider* s = MakeSlider(0, 0, 200, 20);
    engine::GameObject* fill = MakeImage(s, "Fill", 0, 0, 0, 0);
    auto* rt = fill->GetComponent<engine::RectTransform>();
    // The fill takes its extent from the slider's value: 0.3 of 200 pixels is 60.
    rt->Stretch();
    s->fillRect = rt;
    s->SetValue(0.3f);
    EXPECT_NEAR(rt->ScreenRect().width, 60, 1e-3);
    // Measured from the right, half the value covers pixels 100 to 200, so the fill's x moves as
    // well.
    s->direction = Slider::Direction::RightToLeft;
    s->SetValue(0.5f);
    EXPECT_NEAR(rt->ScreenRect().x, 100, 1e-3);
    EXPECT_NEAR(rt->ScreenRect().width, 100, 1e-3);
}

TEST_F(SliderTest, PointerSetsTheValueAlongTheSlider) {
    Slider* s = MakeSlider(100, 100, 200, 20);
    s->maxValue = 10;
    s->wholeNumbers = true;
    events.PressAt({150, 110});  // a quarter along: 2.5, rounded half up
    EXPECT_FLOAT_EQ(s->value(), 3);
    events.DragTo({260, 110});  // 80 %
    EXPECT_FLOAT_EQ(s->value(), 8);
    events.DragTo({900, 110});  // beyond the end
    EXPECT_FLOAT_EQ(s->value(), 10);
    events.ReleaseAt({900, 110});

    // If the slider still reacted, the drag to 120 would set a tenth of the range, 1; it must stay
    // at 10.
    s->interactable = false;
    events.PressAt({110, 110});
    events.DragTo({120, 110});
    events.ReleaseAt({120, 110});
    EXPECT_FLOAT_EQ(s->value(), 10);
}

}  // namespace
