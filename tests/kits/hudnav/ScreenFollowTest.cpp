/*
 * Checks that a UI bar follows a world-space target as the camera sees it. View builds the whole
 * chain: walker, head, a scaled canvas carried by the walker, and a bar with ScreenFollow aimed at
 * the head. The tests move only the walker, step a frame, and compare the bar's screen rectangle
 * with the camera's own projection, or check that the bar is hidden.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "kits/hudnav/ScreenFollow.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A camera at the origin looking down -Z, a walker 10 m ahead carrying its own canvas with a
// bar that follows its head.
struct View {
    engine::World world;
    GameObject* walker = nullptr;
    GameObject* head = nullptr;
    kits::ScreenFollow* follow = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* bar = nullptr;

    View() {
        // Set before the canvas is built and stepped, because the scale factor and the expected
        // pixel positions depend on it.
        engine::Screen::SetSize(1280, 720);
        world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
        walker = world.CreateGameObject("Walker");
        walker->transform().SetPosition(Vec3(0, 0, -10));
        head = world.CreateGameObject("Head", &walker->transform());
        head->transform().SetLocalPosition(Vec3(0, 1.6f, 0));
        GameObject* canvas = world.CreateGameObject("TimerImg", &walker->transform());
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = engine::Vec2(640, 360);  // two pixels a canvas unit
        GameObject* fill = world.CreateGameObject("Fill", &canvas->transform());
        rect = fill->AddComponent<engine::RectTransform>();
        rect->sizeDelta = engine::Vec2(40, 6);
        bar = fill->AddComponent<engine::Image>();
        follow = fill->AddComponent<kits::ScreenFollow>();
        follow->target = &head->transform();
        follow->offset = Vec3(0, 0.4f, 0);
        // One frame places the bar, so each test starts from a bar that has already been
        // positioned.
        world.StepFrames(1);
    }
};

TEST(ScreenFollowTest, TheBarSitsWhereTheCameraSeesTheHeadAndTravelsWithIt) {
    View v;
    // The followed point is the head's height plus the offset, 1.6 + 0.4 = 2.0, at the walker's x
    // and z.
    const engine::Vec3 seen = engine::Camera::main()->WorldToScreenPoint(Vec3(0, 2.0f, -10));
    engine::Rect r = v.rect->ScreenRect();
    EXPECT_NEAR(r.x + r.width / 2, seen.x, 1.0f);
    EXPECT_NEAR(r.y + r.height / 2, seen.y, 1.0f);
    // The bar is 40 canvas units wide at a scale of 1280 / 640 = 2, giving 80 pixels.
    EXPECT_NEAR(r.width, 80, 0.5f);  // the canvas scale applies
    EXPECT_LT(seen.y, 360);          // above the middle of the screen
    EXPECT_TRUE(v.follow->onScreen());

    v.walker->transform().SetPosition(Vec3(3, 0, -10));
    v.world.StepFrames(1);
    r = v.rect->ScreenRect();
    EXPECT_NEAR(r.x + r.width / 2, engine::Camera::main()->WorldToScreenPoint(Vec3(3, 2.0f, -10)).x, 1.0f);
}

TEST(ScreenFollowTest, BehindTheCameraOrTooFarTheBarIsHidden) {
    struct Case {
        const char* name;
        Vec3 at;
        bool shown;
    };
    // View sets no distance limit, so these rows rely on ScreenFollow's default lying between 10
    // and 90 units.
    const Case cases[] = {
        {"ahead", {0, 0, -10}, true}, {"behind", {0, 0, 10}, false}, {"far", {0, 0, -90}, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh View per case starts with the walker ahead, so the hidden cases test a bar going
        // from shown to hidden.
        View v;
        v.walker->transform().SetPosition(k.at);
        v.world.StepFrames(1);
        EXPECT_EQ(v.follow->onScreen(), k.shown);
        // Hiding switches off the Image component, not the object, which also carries the
        // ScreenFollow.
        EXPECT_EQ(v.bar->enabled(), k.shown);
    }
}

}  // namespace
