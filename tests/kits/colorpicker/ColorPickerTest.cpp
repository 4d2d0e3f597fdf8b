/*
 * Checks a colour picker through its conversions, its built parts and simulated pointer presses. A
 * press on the strip sets the hue and one on the square sets saturation and value; the swatch then
 * shows the result. Pointer positions are worked out from the areas' actual screen rectangles, so
 * the tests do not depend on the layout. The last tests cover a picker that is hidden, one whose
 * areas the scene has placed already, and one made by copying another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "kits/colorpicker/ColorPicker.h"
#include "kits/colorpicker/ColorPickerArea.h"

namespace {

using kits::ColorPicker;

// Compares red, green and blue to within 0.01 and leaves alpha out; the text tells which check of
// a test failed.
void ExpectColor(const engine::Color& got, const engine::Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 0.01f) << what;
    EXPECT_NEAR(got.g, want.g, 0.01f) << what;
    EXPECT_NEAR(got.b, want.b, 0.01f) << what;
}

// A 400 x 300 picker in the middle of a 1280 x 720 canvas.
ColorPicker* Panel(engine::World& w) {
    // The stretched canvas gives the panel a parent rectangle to sit in; without an explicit
    // anchor the panel keeps its default place and only its size is set.
    engine::GameObject* canvas = w.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* go = w.CreateGameObject("ColorPicker", &canvas->transform());
    go->AddComponent<engine::RectTransform>()->sizeDelta = {400, 300};
    return go->AddComponent<ColorPicker>();
}

// Turns fractions of an area, counted from its bottom left, into a screen point. Screen y grows
// downwards, so y is flipped: 0.25 up in an area 200 high lies 150 below its top edge.
engine::Vec2 PointIn(engine::GameObject* area, float x, float y) {
    engine::Rect r = engine::RectTransform::ScreenRectOf(*area);
    return {r.x + x * r.width, r.y + (1 - y) * r.height};
}

TEST(ColorPicker, HsvConversionsAgree) {
    struct Case {
        float h, s, v;
        engine::Color rgb;
    } cases[] = {
        {0, 1, 1, {1, 0, 0}},        {1.0f / 3, 1, 1, {0, 1, 0}}, {2.0f / 3, 1, 1, {0, 0, 1}},
        {1.0f / 6, 1, 1, {1, 1, 0}}, {0, 0, 1, {1, 1, 1}},        {0.5f, 1, 0.5f, {0, 0.5f, 0.5f}},
        {0, 0, 0, {0, 0, 0}},        {1, 1, 1, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        ExpectColor(ColorPicker::FromHsv(c.h, c.s, c.v), c.rgb, "from hsv");
        // The round trip compares colours and not hue, saturation and value, because those are not
        // unique: black and white have no hue of their own, and hue 1 is the same red as hue 0.
        engine::Color back = ColorPicker::FromHsv(ColorPicker::ToHsv(c.rgb).x, ColorPicker::ToHsv(c.rgb).y,
                                                  ColorPicker::ToHsv(c.rgb).z);
        ExpectColor(back, c.rgb, "round trip");
    }
}

TEST(ColorPicker, BuildsAStripASquareAndASwatch) {
    engine::World world;
    ColorPicker* picker = Panel(world);
    ASSERT_NE(picker->square(), nullptr);
    ASSERT_NE(picker->hueStrip(), nullptr);
    ASSERT_NE(picker->swatch(), nullptr);
    // At least one child for each cell; the area may hold others besides.
    EXPECT_GE(picker->square()->transform().childCount(),
              ColorPicker::kSquareCells * ColorPicker::kSquareCells);
    EXPECT_GE(picker->hueStrip()->transform().childCount(), ColorPicker::kHueSegments);
    ExpectColor(picker->swatch()->color, picker->color(), "swatch");
}

TEST(ColorPicker, PressingTheSquareAndTheStripPicks) {
    engine::World world;
    ColorPicker* picker = Panel(world);
    int changes = 0;
    picker->onColorChanged.AddListener([&] { ++changes; });
    world.StepFrames(1);

    // A third of the way up the strip is hue 1/3, which is green.
    ASSERT_TRUE(world.events().PressAt(PointIn(picker->hueStrip(), 0.5f, 1.0f / 3)));
    world.events().ReleaseAt(PointIn(picker->hueStrip(), 0.5f, 1.0f / 3));
    EXPECT_NEAR(picker->hue, 1.0f / 3, 0.01f);

    // Just inside the top right corner: a point on the very edge might miss the square.
    ASSERT_TRUE(world.events().PressAt(PointIn(picker->square(), 0.999f, 0.999f)));
    world.events().ReleaseAt(PointIn(picker->square(), 0.999f, 0.999f));
    EXPECT_NEAR(picker->saturation, 1, 0.01f);
    EXPECT_NEAR(picker->value, 1, 0.01f);
    ExpectColor(picker->swatch()->color, {0, 1, 0}, "pure green");

    // Dragging past the edge stays on the edge.
    ASSERT_TRUE(world.events().PressAt(PointIn(picker->square(), 0.5f, 0.5f)));
    // Three widths to the left of the square. Saturation is held at 0 while the height is still
    // followed, so value becomes 0.25 and the result is a grey.
    world.events().DragTo(PointIn(picker->square(), -3, 0.25f));
    world.events().ReleaseAt(PointIn(picker->square(), -3, 0.25f));
    EXPECT_NEAR(picker->saturation, 0, 0.01f);
    EXPECT_NEAR(picker->value, 0.25f, 0.02f);
    ExpectColor(picker->swatch()->color, {0.25f, 0.25f, 0.25f}, "dark grey");
    EXPECT_GE(changes, 3);
}

TEST(ColorPicker, TheSquareShowsTheChosenHue) {
    engine::World world;
    ColorPicker* picker = Panel(world);
    picker->SetHue(2.0f / 3);
    // The top-right cell is the pure hue, the top-left white, the bottom row black.
    auto cell = [&](int i, int j) {
        // Cells are the square's first children, row by row from the bottom, so column i of row j
        // is child j * kSquareCells + i.
        return picker->square()
            ->transform()
            .GetChild(j * ColorPicker::kSquareCells + i)
            ->gameObject()
            .GetComponent<engine::Image>()
            ->color;
    };
    const int last = ColorPicker::kSquareCells - 1;
    ExpectColor(cell(last, last), {0, 0, 1}, "top right");
    ExpectColor(cell(0, last), {1, 1, 1}, "top left");
    // The bottom row has value 0, which is black whatever the hue or saturation.
    ExpectColor(cell(last, 0), {0, 0, 0}, "bottom right");
}

TEST(ColorPicker, AHiddenPanelCannotBePressed) {
    engine::World world;
    ColorPicker* picker = Panel(world);
    world.StepFrames(1);
    // Worked out while the panel is still visible, so the same point can be tried both hidden and
    // shown.
    engine::Vec2 at = PointIn(picker->square(), 0.2f, 0.2f);
    picker->Hide();
    EXPECT_FALSE(world.events().PressAt(at));
    world.events().ReleaseAt(at);
    picker->Toggle();
    EXPECT_TRUE(picker->gameObject().activeSelf());
    EXPECT_TRUE(world.events().PressAt(at));
    world.events().ReleaseAt(at);
    // The press that was refused before now picks, so hiding left the panel usable.
    EXPECT_NEAR(picker->saturation, 0.2f, 0.02f);
}

TEST(ColorPicker, AreasPlacedByTheSceneAreFilledInAndPick) {
    engine::World world;
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* go = world.CreateGameObject("ColorPicker", &canvas->transform());
    // Kept inactive while the areas are placed, so the picker finds both when it starts; activated
    // earlier, it could build its own.
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>()->sizeDelta = {400, 300};
    // The scene's layout: the strip on the left this time, the square on the right.
    auto placed = [&](const char* name, kits::ColorPickerArea::Kind kind, engine::Vec2 min,
                      engine::Vec2 max) {
        engine::GameObject* area = world.CreateGameObject(name, &go->transform());
        auto* rect = area->AddComponent<engine::RectTransform>();
        rect->SetAnchors(min, max);
        // With no extra size the area fills exactly the part between its anchors: the strip, from
        // 0.05 to 0.15 of 400 and 0.1 to 0.9 of 300, is 40 wide and 240 high.
        rect->sizeDelta = {0, 0};
        area->AddComponent<engine::Image>();
        area->AddComponent<kits::ColorPickerArea>()->kind = kind;
        return area;
    };
    engine::GameObject* strip =
        placed("HueStrip", kits::ColorPickerArea::Kind::Hue, {0.05f, 0.1f}, {0.15f, 0.9f});
    engine::GameObject* square =
        placed("SaturationValue", kits::ColorPickerArea::Kind::SaturationValue, {0.25f, 0.1f}, {0.95f, 0.9f});
    auto* picker = go->AddComponent<ColorPicker>();
    go->SetActive(true);

    EXPECT_EQ(picker->square(), square);
    EXPECT_EQ(picker->hueStrip(), strip);
    EXPECT_EQ(go->transform().childCount(), 3) << "the two placed areas and the swatch, nothing built twice";
    // The placed areas come empty, so the picker has to add the cells and segments itself.
    EXPECT_GE(square->transform().childCount(), ColorPicker::kSquareCells * ColorPicker::kSquareCells);
    EXPECT_GE(strip->transform().childCount(), ColorPicker::kHueSegments);
    // The area has to know its picker, as the press lands on the area and the colour is kept by
    // the picker.
    EXPECT_EQ(square->GetComponent<kits::ColorPickerArea>()->picker.get(), picker);
    ASSERT_NE(picker->swatch(), nullptr);

    world.StepFrames(1);
    ASSERT_TRUE(world.events().PressAt(PointIn(strip, 0.5f, 2.0f / 3)));
    world.events().ReleaseAt(PointIn(strip, 0.5f, 2.0f / 3));
    EXPECT_NEAR(picker->hue, 2.0f / 3, 0.01f);
    ASSERT_TRUE(world.events().PressAt(PointIn(square, 0.999f, 0.999f)));
    world.events().ReleaseAt(PointIn(square, 0.999f, 0.999f));
    ExpectColor(picker->swatch()->color, {0, 0, 1}, "pure blue in the swatch");
}

TEST(ColorPicker, ACopyPicksWithItsOwnParts) {
    engine::World world;
    ColorPicker* original = Panel(world);
    // The original has already built its parts, so the copy comes with children of its own and
    // must use those.
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), original->transform().parent());
    auto* picker = copy->GetComponent<ColorPicker>();
    int squares = 0;
    for (engine::GameObject* child : copy->ChildObjects())
        if (child->name == "SaturationValue") ++squares;
    EXPECT_EQ(squares, 1) << "the copy's parts are found again, not built twice";
    ASSERT_NE(picker->square(), nullptr);
    // A reference still leading to the original's square would pass the null check above but not
    // this one.
    EXPECT_EQ(picker->square()->transform().parent(), &copy->transform());
    // Saturation 0 with value 1 is white for any hue, so the copy's swatch can be checked without
    // setting the hue.
    picker->SetSaturationValue(0, 1);
    ExpectColor(picker->swatch()->color, {1, 1, 1}, "copy's swatch");
    ExpectColor(original->swatch()->color, original->color(), "original unchanged");
    auto* area = picker->square()->GetComponent<kits::ColorPickerArea>();
    // Were this still the original, a press on the copy would change the wrong picker.
    EXPECT_EQ(area->picker.get(), picker);
}

}  // namespace
