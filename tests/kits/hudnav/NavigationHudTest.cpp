/*
 * Checks how world markers become HUD indicators, at two levels. The static functions Place,
 * ArrowGlyph and SpreadAlongEdges are called directly with pixel coordinates, so their geometry is
 * tested without a world. The other tests build a Scene, change the player, marker, canvas or
 * frame, and step the world. They then read what the step left in two places: the result fields of
 * the marker and the indicator object under the HUD. A change shows up there only after a step, so
 * each check follows a StepFrames call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kits/hudnav/NavigationHud.h"
#include "kits/hudnav/NavigationMarker.h"

namespace {

using kits::NavigationHud;
using kits::NavigationMarker;

TEST(NavigationHud, PlacesOnScreenPointsInPlaceAndTheRestOnTheEdge) {
    // With the margin of 40 passed below, the inset edge runs x 40..1240 and y 40..680 around the
    // centre 640, 360.
    const engine::Vec2 screen{1280, 720};
    struct Case {
        const char* what;
        // Pixel x and y with depth in z. A negative z is behind the camera, where projection
        // mirrors the point about the centre: x 100 lies 540 left of 640, so the indicator belongs
        // on the right edge.
        engine::Vec3 projected;
        bool onScreen;
        engine::Vec2 position;
        // Degrees counter-clockwise from pointing right, although screen y grows downwards: the
        // target at y -500 gives 90. Checked only for points that are off screen.
        float angle;
    } cases[] = {
        {"in view", {300, 200, 10}, true, {300, 200}, 0},
        {"off to the right", {2000, 360, 10}, false, {1240, 360}, 0},
        {"above", {640, -500, 10}, false, {640, 40}, 90},
        {"behind on the left shows on the right", {100, 360, -10}, false, {1240, 360}, 0},
        {"straight behind points down", {640, 360, -10}, false, {640, 680}, -90},
        {"off the lower left corner", {-1000, 2000, 5}, false, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavigationHud::Placement p = NavigationHud::Place(c.projected, screen, 40);
        EXPECT_EQ(p.onScreen, c.onScreen);
        // Wrapped in std::string because comparing two char pointers with == would compare
        // addresses. This row's position and angle are placeholders; the looser checks here
        // replace them.
        if (std::string(c.what) == "off the lower left corner") {
            // On the inset edge, pointing down and left.
            EXPECT_TRUE(std::abs(p.position.x - 40) < 0.01f || std::abs(p.position.y - 680) < 0.01f);
            // The target is 1640 left of and 1640 below the centre, so the true direction is -135,
            // inside this open range.
            EXPECT_LT(p.angle, -90.0f);
            EXPECT_GT(p.angle, -180.0f);
            continue;
        }
        EXPECT_NEAR(p.position.x, c.position.x, 0.01f);
        EXPECT_NEAR(p.position.y, c.position.y, 0.01f);
        if (!c.onScreen) {
            EXPECT_NEAR(p.angle, c.angle, 0.01f);
        }
    }
    // Same angle convention as Place: 0 is right, 90 up, -90 down. The -135 case shows that
    // diagonals have glyphs of their own.
    EXPECT_STREQ(NavigationHud::ArrowGlyph(0), "\u2192");
    EXPECT_STREQ(NavigationHud::ArrowGlyph(90), "\u2191");
    EXPECT_STREQ(NavigationHud::ArrowGlyph(-90), "\u2193");
    EXPECT_STREQ(NavigationHud::ArrowGlyph(180), "\u2190");
    EXPECT_STREQ(NavigationHud::ArrowGlyph(-135), "\u2199");
}

// Within a frame that keeps clear of the HUD's side panels: what lies in the frame shows in
// place, what lies outside it (on screen or not) waits on the frame's inset edge.
TEST(NavigationHud, AFrameKeepsTheIndicatorsInsideIt) {
    const engine::Rect frame(300, 86, 740, 474);  // x 300..1040, y 86..560
    struct Case {
        const char* what;
        engine::Vec3 projected;
        bool inPlace;
        // Edge points lie on the ray from the frame's centre 670, 323 to the target, not at the
        // nearest edge point. For 1150, 250 the offset is 480, -73; the inset half width is 370 -
        // 24 = 346, so y moves by -73 * 346 / 480, about -52.6, to 270.4.
        engine::Vec2 position;
    } cases[] = {
        {"in the frame", {600, 300, 10}, true, {600, 300}},
        {"on screen behind the mini-map", {1150, 250, 10}, false, {1016, 323 - 73 * 346.0f / 480}},
        {"off to the right", {2000, 323, 10}, false, {1016, 323}},
        {"on screen over the readouts", {100, 323, 10}, false, {324, 323}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NavigationHud::Placement p = NavigationHud::Place(c.projected, frame, 24);
        EXPECT_EQ(p.onScreen, c.inPlace);
        EXPECT_NEAR(p.position.x, c.position.x, 0.01f);
        EXPECT_NEAR(p.position.y, c.position.y, 0.01f);
        EXPECT_GE(p.position.y, frame.yMin());
        EXPECT_LE(p.position.y, frame.yMax());
    }
}

// Arrows in about the same direction are spread along their side so that none covers another;
// a crowd at the end of a side is pushed back in from there.
TEST(NavigationHud, EdgeIndicatorsOnOneSideAreSpreadApart) {
    const engine::Rect inset(324, 110, 692, 426);  // right side at x 1016, y 110..536
    // Room for one indicator: neighbours on the left or right side need 60 between them, those on
    // the top or bottom 200.
    const engine::Vec2 slot{200, 60};
    std::vector<engine::Vec2> at = {{1016, 300}, {1016, 310}, {1016, 305},
                                    {500, 110},  {520, 110},  {1016, 530}};
    // Moves the points in place and keeps their indices, which is why the checks below can still
    // address them by position in the list.
    NavigationHud::SpreadAlongEdges(at, inset, slot);
    std::vector<float> right;
    for (size_t i : {0u, 1u, 2u, 5u}) {
        EXPECT_FLOAT_EQ(at[i].x, 1016) << "stays on its side";
        EXPECT_GE(at[i].y, inset.yMin());
        EXPECT_LE(at[i].y, inset.yMax());
        right.push_back(at[i].y);
    }
    // Sorted first because only the gaps matter; the test does not fix which arrow ends up above
    // which.
    std::sort(right.begin(), right.end());
    for (size_t k = 1; k < right.size(); ++k) EXPECT_GE(right[k] - right[k - 1], slot.y - 1e-3f);
    EXPECT_FLOAT_EQ(at[3].y, 110);
    EXPECT_GE(std::fabs(at[4].x - at[3].x), slot.x - 1e-3f) << "along the top by width";
}

// A canvas with the HUD on it, a player at the origin and a marker 12.7 units ahead. The
// constructor steps no frame, so a test can still adjust things before the first update. The
// expected centre of 640, 360 relies on a 1280 x 720 screen, which is not set here.
struct Scene {
    engine::World world;
    engine::Canvas* canvas = nullptr;
    NavigationHud* hud = nullptr;
    engine::Camera* camera = nullptr;
    NavigationMarker* pump = nullptr;

    explicit Scene(bool withCamera = true) {
        engine::GameObject* c = world.CreateGameObject("NavigationCanvas");
        canvas = c->AddComponent<engine::Canvas>();
        hud = c->AddComponent<NavigationHud>();
        engine::GameObject* player = world.CreateGameObject("Player");
        hud->player = &player->transform();
        // The camera is a child of the player, so turning the player turns the view. Without it,
        // camera stays null.
        if (withCamera)
            camera =
                world.CreateGameObject("PlayerCam", &player->transform())->AddComponent<engine::Camera>();
        engine::GameObject* p = world.CreateGameObject("Pump");
        p->transform().SetPosition({0, 0, -12.7f});  // straight ahead (forward is -Z)
        pump = p->AddComponent<NavigationMarker>();
        pump->label = "Pump";
    }
    // Searches by name on every call, since the HUD creates and removes this object while running.
    // Returns null when there is none; Caption dereferences the result, so call that only once an
    // indicator exists.
    engine::GameObject* Indicator() const {
        for (engine::GameObject* g : hud->gameObject().ChildObjects())
            if (g->name == "Marker Pump") return g;
        return nullptr;
    }
    std::string Caption() const { return Indicator()->GetComponentInChildren<engine::Text>(true)->text(); }
};

TEST(NavigationHud, AMarkerAheadShowsOverItsObjectWithItsDistance) {
    Scene s;
    s.world.StepFrames(1);
    EXPECT_TRUE(s.pump->visible);
    EXPECT_TRUE(s.pump->onScreen);
    EXPECT_NEAR(s.pump->distance, 12.7f, 1e-3f);
    EXPECT_NEAR(s.pump->screenPosition.x, 640, 0.5f);
    EXPECT_NEAR(s.pump->screenPosition.y, 360, 0.5f);
    ASSERT_NE(s.Indicator(), nullptr);
    EXPECT_TRUE(s.Indicator()->activeSelf());
    // The distance is cut to whole metres, not rounded: 12.7 reads 12.
    EXPECT_EQ(s.Caption(), "Pump 12m");
    EXPECT_NEAR(engine::RectTransform::ScreenRectOf(*s.Indicator()).center().x, 640, 0.5f);
    EXPECT_FALSE(s.Indicator()->GetComponent<engine::Image>()->raycastTarget);

    // Turned away, it waits at the screen edge with an arrow.
    s.hud->player->SetEulerAngles({0, 180, 0});
    s.world.StepFrames(1);
    EXPECT_TRUE(s.pump->visible);
    EXPECT_FALSE(s.pump->onScreen);
    // The glyph is derived from the marker's own arrowAngle, so this pins caption and angle to
    // each other rather than to one direction.
    EXPECT_EQ(s.Caption(), std::string(NavigationHud::ArrowGlyph(s.pump->arrowAngle)) + " Pump 12m");
}

// With a frame, an object out of view waits inside it, caption and all, even where the
// caption is wider than the room between the arrow and the frame's side.
TEST(NavigationHud, AnIndicatorAndItsCaptionStayInsideTheFrame) {
    Scene s;
    s.canvas->gameObject().AddComponent<engine::RectTransform>();
    engine::GameObject* frame = s.world.CreateGameObject("MarkerArea", &s.canvas->transform());
    auto* rt = frame->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->anchoredPosition = {30, 37};
    // Anchors stretched over the parent make sizeDelta a difference from its size: 1280 - 540 =
    // 740 wide and 720 - 246 = 474 high. Shifted by 30 and 37, that is the frame x 300..1040, y
    // 86..560.
    rt->sizeDelta = {-540, -246};
    s.hud->area = rt;
    s.hud->edgeMargin = 24;
    s.hud->player->SetEulerAngles({0, 90, 0});  // the pump is off to the right
    s.world.StepFrames(1);
    ASSERT_TRUE(s.pump->visible);
    EXPECT_FALSE(s.pump->onScreen);
    const engine::Rect area = engine::RectTransform::ScreenRectOf(*frame);
    const engine::Rect icon = engine::RectTransform::ScreenRectOf(*s.Indicator());
    const engine::Rect caption = engine::RectTransform::ScreenRectOf(
        s.Indicator()->GetComponentInChildren<engine::Text>(true)->gameObject());
    // The icon keeps its place at 1040 - 24 = 1016 whatever the caption's width; it is the caption
    // that has to give way.
    EXPECT_NEAR(icon.center().x, area.xMax() - 24, 0.5f);
    EXPECT_GE(caption.xMin(), area.xMin() - 0.5f);
    EXPECT_LE(caption.xMax(), area.xMax() + 0.5f);
}

TEST(NavigationHud, SwitchingTheMarkerOrItsObjectTakesTheIndicatorAway) {
    Scene s;
    s.world.StepFrames(1);
    s.pump->SetEnabled(false);
    s.world.StepFrames(1);
    EXPECT_FALSE(s.pump->visible);
    EXPECT_FALSE(s.Indicator()->activeSelf());
    s.pump->SetEnabled(true);
    s.world.StepFrames(1);
    EXPECT_TRUE(s.Indicator()->activeSelf());

    // The canvas switched off hides every indicator with it.
    s.canvas->SetEnabled(false);
    s.world.StepFrames(1);
    // Asks whether the image is drawn, because switching off the canvas component need not change
    // the indicator's own active flag.
    EXPECT_FALSE(s.Indicator()->GetComponent<engine::Image>()->IsDrawn());

    s.world.Destroy(&s.pump->gameObject());
    // Requires the indicator to be gone after two frames, not after the first.
    s.world.StepFrames(2);
    EXPECT_EQ(s.Indicator(), nullptr);
}

TEST(NavigationHud, WithoutACameraMarkersKeepTheirDistanceOnly) {
    Scene s(false);
    s.world.StepFrames(1);
    // Distance is measured from the player, so it needs no camera, while visibility and an
    // indicator do.
    EXPECT_NEAR(s.pump->distance, 12.7f, 1e-3f);
    EXPECT_FALSE(s.pump->visible);
    EXPECT_EQ(s.Indicator(), nullptr);
}

TEST(NavigationHud, CloseEnoughHidesTheMarker) {
    Scene s;
    // The marker is 12.7 away, so a limit of 13 hides it and 12 does not. Using one Scene for both
    // also checks that a hidden marker comes back.
    s.pump->hideWithin = 13;
    s.world.StepFrames(1);
    EXPECT_FALSE(s.pump->visible);
    s.pump->hideWithin = 12;
    s.world.StepFrames(1);
    EXPECT_TRUE(s.pump->visible);
}

}  // namespace
