/*
 * Checks that rectangles given by anchors, pivot, offset and size land on the expected screen
 * pixels. Make turns a Layout into a child object, and ExpectRect compares its ScreenRect with the
 * listed values. Layout units have y up, while screen rectangles have y down from the top-left
 * corner, so vertical values flip on the way. The canvas scale multiplies offsets and sizes, while
 * anchors follow the parent's real size.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// Anchors are fractions of the parent's rectangle, the pivot a fraction of the object's own.
// position leads from the anchor point to the pivot, and size is added to the span between the
// anchors, so with equal anchors it is the full size.
struct Layout {
    Vec2 anchorMin, anchorMax, pivot, position, size;
};

// Laid out in an 800x600 reference canvas.
const Layout kBottomLeft{{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}};
const Layout kTopRight{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 40}};
// The anchors span the whole parent, so -20 makes the box 20 units smaller, 10 on each side: at
// scale 1.6 it is 1280 - 32 = 1248 pixels wide.
const Layout kStretchInset{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}};
const Layout kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}};
// The lower right corner sits on the canvas centre, so the box lies to the left and above: at
// scale 1.6, x is 640 - 160 = 480 and y is 360 - 64 = 296.
const Layout kPivotLowerRight{{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 40}};
// A child of kTopRight: a 10-unit strip along its bottom edge, raised by 5.
const Layout kStripInTopRight{{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 10}};

// Expected rectangles in screen pixels. In the first case the strip's parent ends at y 16 + 64 =
// 80; raised by 8 and 16 high, the strip starts at 80 - 8 - 16 = 56.
struct Case {
    int screenW, screenH;
    float match;
    Rect bottomLeft, topRight, stretch, centre, pivot, strip;
};

// Scale factors: 1280x720 gives 1.6 (match width) and 1.2 (match height); 1600x600 gives 2 and 1.
const Case kCases[] = {
    {1280,
     720,
     0,
     {16, 608, 160, 80},
     {944, 16, 320, 64},
     {16, 16, 1248, 688},
     {560, 280, 160, 160},
     {480, 296, 160, 64},
     {944, 56, 320, 16}},
    {1280,
     720,
     1,
     {12, 636, 120, 60},
     {1028, 12, 240, 48},
     {12, 12, 1256, 696},
     {580, 300, 120, 120},
     {520, 312, 120, 48},
     {1028, 42, 240, 12}},
    {1600,
     600,
     0,
     {20, 460, 200, 100},
     {1180, 20, 400, 80},
     {20, 20, 1560, 560},
     {700, 200, 200, 200},
     {600, 220, 200, 80},
     {1180, 70, 400, 20}},
    {1600,
     600,
     1,
     {10, 530, 100, 50},
     {1390, 10, 200, 40},
     {10, 10, 1580, 580},
     {750, 250, 100, 100},
     {700, 260, 100, 40},
     {1390, 35, 200, 10}},
};

void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

class RectTransformTest : public UiFixture {
  protected:
    RectTransform* Make(engine::GameObject* parent, const Layout& l) {
        engine::GameObject* go = world.CreateGameObject("R", &parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = l.anchorMin;
        rt->anchorMax = l.anchorMax;
        rt->pivot = l.pivot;
        rt->anchoredPosition = l.position;
        rt->sizeDelta = l.size;
        return rt;
    }
};

TEST_F(RectTransformTest, LayoutFollowsAnchorsPivotAndScalerAtEachScreenSize) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {800, 600};
    engine::GameObject* root = &canvas->gameObject();
    RectTransform* bottomLeft = Make(root, kBottomLeft);
    RectTransform* topRight = Make(root, kTopRight);
    RectTransform* stretch = Make(root, kStretchInset);
    RectTransform* centre = Make(root, kCentre);
    RectTransform* pivot = Make(root, kPivotLowerRight);
    RectTransform* strip = Make(&topRight->gameObject(), kStripInTopRight);

    // The objects are built once and no frame is stepped between cases, so ScreenRect has to
    // follow a new screen size or match value at once; a layout kept from the case before would
    // fail here.
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.screenW << "x" << c.screenH << " match " << c.match);
        engine::Screen::SetSize(c.screenW, c.screenH);
        scaler->matchWidthOrHeight = c.match;
        ExpectRect(bottomLeft->ScreenRect(), c.bottomLeft, "bottom-left");
        ExpectRect(topRight->ScreenRect(), c.topRight, "top-right");
        ExpectRect(stretch->ScreenRect(), c.stretch, "stretch");
        ExpectRect(centre->ScreenRect(), c.centre, "centre");
        ExpectRect(pivot->ScreenRect(), c.pivot, "pivot");
        ExpectRect(strip->ScreenRect(), c.strip, "strip in top-right");
        ExpectRect(RectTransform::ScreenRectOf(*root), Rect(0, 0, c.screenW, c.screenH), "canvas");
    }
}

// The group has no RectTransform, so the anchors of its child must resolve against the panel, the
// next rectangle above.
TEST_F(RectTransformTest, ObjectWithoutRectPassesItsParentsRectOn) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = Make(&canvas->gameObject(), kBottomLeft);
    engine::GameObject* group = world.CreateGameObject("Group", &panel->transform());
    RectTransform* fill = Make(group, kStretchInset);
    fill->sizeDelta = {0, 0};
    ExpectRect(RectTransform::ScreenRectOf(*group), panel->ScreenRect(), "group");
    ExpectRect(fill->ScreenRect(), panel->ScreenRect(), "fill");
}

TEST_F(RectTransformTest, TransformScaleAndPositionMoveTheRectAboutItsPivot) {
    engine::Canvas* canvas = MakeCanvas("Canvas");  // 1280x720 reference: one unit, one pixel
    RectTransform* centre = Make(&canvas->gameObject(), kCentre);
    RectTransform* child = Make(&centre->gameObject(), kCentre);
    child->sizeDelta = {10, 10};
    child->anchoredPosition = {20, 0};

    // The pivot stays at (640, 360) while 100 pixels become 200, so the corner moves from (590,
    // 310) to (540, 260).
    centre->transform().SetLocalScale({2, 2, 1});
    ExpectRect(centre->ScreenRect(), Rect(540, 260, 200, 200), "scaled about its centre");
    // The child's offset and size double with its parent's scale.
    ExpectRect(child->ScreenRect(), Rect(670, 350, 20, 20), "child of the scaled rect");
    EXPECT_EQ(child->PixelScale(), Vec2(2, 2));

    centre->transform().SetLocalScale({1, 1, 1});
    // From the unscaled corner (590, 310) this goes 30 right and 40 up, and up means a smaller
    // screen y: (620, 270).
    centre->transform().SetLocalPosition({30, 40, 0});  // y up
    ExpectRect(centre->ScreenRect(), Rect(620, 270, 100, 100), "moved by its transform");
}

// With no canvas there is no scaler either, so the stretched rectangle equals the 1280x720 screen
// set by the fixture.
TEST_F(RectTransformTest, OutsideAnyCanvasTheScreenIsTheParent) {
    engine::GameObject* loose = world.CreateGameObject("Loose");
    auto* rt = loose->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    EXPECT_EQ(rt->canvas(), nullptr);
    ExpectRect(rt->ScreenRect(), Rect(0, 0, 1280, 720), "loose");
}

}  // namespace
