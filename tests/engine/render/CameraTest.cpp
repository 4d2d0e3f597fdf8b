/*
 * Checks how a camera maps world points to the screen and screen points back to rays, and which
 * camera counts as the main one. The projection tests share one screen size and place the camera
 * by its transform. The selection tests add several cameras to a World, switch them or their
 * objects off, and ask again. The player's field of view is set without naming a camera or a
 * world, so the test that sets it also puts it back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

const Vec2 kScreen(1280, 720);

// The world keeps the object and its camera, so the returned pointer must not be used after w is
// gone or the object is destroyed.
Camera* AddCamera(World& w, const std::string& name, float depth) {
    GameObject* go = w.CreateGameObject(name);
    Camera* c = go->AddComponent<Camera>();
    c->depth = depth;
    return c;
}

TEST(CameraTest, PointStraightAheadLandsInTheMiddleAtItsDistance) {
    World w;
    Camera* cam = AddCamera(w, "Cam", 0);
    cam->transform().SetPosition({1, 2, 3});
    // An unrotated camera looks along -Z, so the point is (1, 2, -7). It must land at half of 1280
    // by 720, with its distance of 10 in z.
    Vec3 s = cam->WorldToScreenPoint(Vec3(1, 2, 3) + cam->transform().forward() * 10.0f, kScreen);
    EXPECT_NEAR(s.x, 640, 1e-3);
    EXPECT_NEAR(s.y, 360, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
}

TEST(CameraTest, ScreenPointsGoDownAndRightLikeInterfaceRects) {
    World w;
    Camera* cam = AddCamera(w, "Cam", 0);
    // Up and to the right of the view axis: the upper right quarter of the screen.
    Vec3 s = cam->WorldToScreenPoint({1, 1, -5}, kScreen);
    EXPECT_GT(s.x, 640);
    EXPECT_LT(s.y, 360);
    // Behind the camera reads as negative distance, so markers can tell.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, 5}, kScreen).z, 0);
}

TEST(CameraTest, RayThroughAProjectedPointHitsThatPoint) {
    World w;
    Camera* cam = AddCamera(w, "Cam", 0);
    cam->transform().SetPosition({-3, 1.5f, 4});
    // Pitch, yaw, an off-centre position and a field of view other than the default 60 keep a
    // wrong sign or a swapped step from cancelling out.
    cam->transform().SetEulerAngles({-20, 35, 0});
    cam->fieldOfView = 50;
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(-6, 2, -3), Vec3(2, -1, -1)}) {
        Vec3 s = cam->WorldToScreenPoint(p, kScreen);
        // Only a point in front can be retraced: the ray leads forward, so a point behind the
        // camera would never be met.
        ASSERT_GT(s.z, 0);
        Ray r = cam->ScreenPointToRay({s.x, s.y}, kScreen);
        EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5);
        // The point lies on the ray: its distance from the line is ~0.
        Vec3 toP = p - r.origin;
        // Takes away the part of toP that runs along the ray, leaving the sideways offset. This
        // holds only for a direction of length 1, which is checked first.
        Vec3 off = toP - r.direction * glm::dot(toP, r.direction);
        EXPECT_LT(glm::length(off), 1e-3f) << p.x << "," << p.y << "," << p.z;
        // The offset is also ~0 for a point on the line behind the origin; a positive dot product
        // rules that out.
        EXPECT_GT(glm::dot(toP, r.direction), 0);
    }
}

TEST(CameraTest, RayStartsOnTheNearPlane) {
    World w;
    Camera* cam = AddCamera(w, "Cam", 0);
    cam->nearClipPlane = 0.5f;
    Ray r = cam->ScreenPointToRay({640, 360}, kScreen);
    EXPECT_NEAR(r.origin.z, -0.5f, 1e-4);
    EXPECT_NEAR(r.direction.z, -1.0f, 1e-5);
}

TEST(CameraTest, MainIsTheEnabledActiveCameraOfHighestDepth) {
    struct Case {
        const char* what;
        bool disableHigh;
        bool deactivateHigh;
        const char* expected;
    };
    // Mid is disabled in every case. With High out of the running the answer must drop from depth
    // 5 to -1, so a disabled camera of depth 2 that still counted would show.
    for (const Case& c : {Case{"all on", false, false, "High"}, Case{"high disabled", true, false, "Low"},
                          Case{"high object inactive", false, true, "Low"}}) {
        World w;
        AddCamera(w, "Low", -1);
        Camera* high = AddCamera(w, "High", 5);
        AddCamera(w, "Mid", 2)->SetEnabled(false);
        if (c.disableHigh) high->SetEnabled(false);
        if (c.deactivateHigh) high->gameObject().SetActive(false);
        ASSERT_NE(Camera::main(), nullptr) << c.what;
        EXPECT_EQ(Camera::main()->gameObject().name, c.expected) << c.what;
    }
}

TEST(CameraTest, LatestEnabledWinsATieAndNoCameraMeansNone) {
    World w;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = AddCamera(w, "A", 0);
    Camera* b = AddCamera(w, "B", 0);
    EXPECT_EQ(Camera::main(), b);
    // A cut-scene camera switched on takes over from the player's camera of the same depth.
    a->SetEnabled(false);
    // Switching A off and on makes it the latest enabled, ahead of B, although B was added later.
    a->SetEnabled(true);
    EXPECT_EQ(Camera::main(), a);
    w.Destroy(&a->gameObject());
    // The check waits for one step after Destroy; B was enabled all along and takes over again.
    w.StepFrames(1);
    EXPECT_EQ(Camera::main(), b);
}

TEST(CameraTest, CamerasOfAnotherWorldDoNotCount) {
    World first;
    AddCamera(first, "Elsewhere", 10);
    World second;
    // Depth 10 would win at once if the cameras of both worlds were pooled.
    EXPECT_EQ(Camera::MainIn(second), nullptr);
    EXPECT_NE(Camera::MainIn(first), nullptr);
}

TEST(CameraTest, PlayerFieldOfViewReplacesOnlyTheMainCameraTaggedOne) {
    World w;
    Camera* player = AddCamera(w, "Player", 0);
    player->gameObject().tag = "MainCamera";
    Camera* cut = AddCamera(w, "Cut", 0);
    Camera::SetPlayerFieldOfView(90);
    EXPECT_EQ(player->EffectiveFieldOfView(), 90);
    EXPECT_EQ(cut->EffectiveFieldOfView(), 60);
    // Zero lifts the override, and the player's camera returns to its own 60.
    Camera::SetPlayerFieldOfView(0);
    EXPECT_EQ(player->EffectiveFieldOfView(), 60);
}

}  // namespace
}  // namespace engine
