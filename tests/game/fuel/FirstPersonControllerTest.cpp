/*
 * Feeds axis input into a small simulated world, frame by frame, and compares where the player
 * ends up with the controller's own speed, look and radius fields. Walker gives a test its own
 * world, player and child camera, and Hold supplies the input. The barrier test uses Station
 * instead and adds the controller itself.
 */
#include <gtest/gtest.h>

#include "StationFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/time/Time.h"
#include "game/fuel/FirstPersonController.h"

namespace {

using namespace fueltest;
using roadside::FirstPersonController;

struct Walker {
    engine::World world;
    GameObject* player = nullptr;
    FirstPersonController* fps = nullptr;

    Walker() {
        player = world.CreateGameObject("Player");
        // The camera exists before the controller is added and cameraObject is left unset, so the
        // first test can tell that the controller finds the camera.
        GameObject* cam = world.CreateGameObject("PlayerCam", &player->transform());
        cam->transform().SetLocalPosition(Vec3(0, 1.6f, 0));
        cam->AddComponent<engine::Camera>();
        fps = player->AddComponent<FirstPersonController>();
    }
    // Holds the axis for `seconds` (an override lasts one frame, so it is set every frame).
    void Hold(const std::string& axis, float value, float seconds) {
        // Adding 0.5 rounds to the nearest frame. For 1.0f / 60 the product may land just under 1,
        // and plain truncation would then give no frame at all.
        int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.input().SetAxisOverride(axis, value);
            world.StepFrames(1);
        }
    }
    GameObject* Box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger) {
        GameObject* g = world.CreateGameObject(name);
        g->transform().SetPosition(at);
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return g;
    }
    Vec3 Pos() { return player->transform().position(); }
};

TEST(FirstPersonControllerTest, PlayerCarriesAKinematicBodyAndACapsule) {
    Walker w;
    auto* body = w.player->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_NE(w.player->GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_EQ(w.fps->cameraObject.get(), &w.player->transform().Find("PlayerCam")->gameObject())
        << "found by itself";
}

TEST(FirstPersonControllerTest, WalksWhereItFacesAtWalkingSpeed) {
    Walker w;
    w.Hold("Vertical", 1, 1.0f);
    // With yaw 0 forward is -Z, so one second of walking gives z = -walkSpeed.
    EXPECT_NEAR(w.Pos().z, -w.fps->walkSpeed, 0.1f);
    EXPECT_NEAR(w.Pos().x, 0, 1e-3);
    w.fps->SetLook(-90, 0);  // turned right: forward is +X
    w.Hold("Vertical", 1, 0.5f);
    EXPECT_NEAR(w.Pos().x, w.fps->walkSpeed * 0.5f, 0.1f);
    w.Hold("Horizontal", -1, 0.5f);  // strafing left of +X is -Z
    // Position carries over between the legs: 1 s forward plus 0.5 s strafing, both along -Z, add
    // up to 1.5 times walkSpeed.
    EXPECT_NEAR(w.Pos().z, -w.fps->walkSpeed * 1.5f, 0.1f);
}

TEST(FirstPersonControllerTest, MouseTurnsTheBodyAndTiltsTheCameraWithinLimits) {
    Walker w;
    w.Hold("Mouse X", 10, 1.0f / 60);
    EXPECT_NEAR(w.fps->yaw(), -10 * w.fps->lookSensitivity, 1e-3) << "mouse right turns right";
    EXPECT_GT(w.player->transform().forward().x, 0);
    w.Hold("Mouse Y", 100, 1.0f / 60);
    EXPECT_EQ(w.fps->pitch(), w.fps->maxPitch);
    // The pitch starts at maxPitch here, so the input must be large enough to cross the whole
    // range in one frame.
    w.Hold("Mouse Y", -1000, 1.0f / 60);
    EXPECT_EQ(w.fps->pitch(), w.fps->minPitch);
}

TEST(FirstPersonControllerTest, WallsStopTheWalkTriggersDoNot) {
    Walker w;
    w.Box("Trigger", Vec3(0, 1, -2), Vec3(4, 2, 0.5f), true);
    w.Box("Wall", Vec3(0, 1, -6), Vec3(4, 2, 0.5f), false);
    w.Hold("Vertical", 1, 3.0f);
    EXPECT_LT(w.Pos().z, -2.5f) << "walked through the trigger";
    // The wall is 0.5 thick around z = -6, so its near face is at -5.75. The capsule's centre
    // stops one radius before that, and 0.05 is tolerance.
    EXPECT_GT(w.Pos().z, -6 + 0.25f + w.fps->radius - 0.05f) << "stopped at the wall";
}

TEST(FirstPersonControllerTest, TimeScaleZeroStopsTheWalk) {
    Walker w;
    engine::Time::setTimeScale(0);
    w.Hold("Vertical", 1, 1.0f);
    // The scale is set through a static call and not on this world, so it goes back to 1 before
    // the test ends.
    engine::Time::setTimeScale(1);
    EXPECT_EQ(w.Pos(), Vec3(0, 0, 0));
}

// A "Wall" volume lets the player through once and is solid after that.
TEST(FirstPersonControllerTest, PassOnceBarrierTurnsSolidBehindThePlayer) {
    Station s;
    auto* fps = s.player->AddComponent<FirstPersonController>();
    GameObject* barrier = s.Obj("Barrier");
    barrier->tag = "Wall";
    barrier->transform().SetPosition(Vec3(0, 1, -3));
    auto* box = barrier->AddComponent<engine::BoxCollider>();
    box->size = Vec3(4, 2, 0.5f);
    box->isTrigger = true;
    auto walk = [&](float v, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            s.world.input().SetAxisOverride("Vertical", v);
            s.world.StepFrames(1);
        }
    };
    walk(1, 2.0f);
    EXPECT_LT(s.player->transform().position().z, -4) << "through once";
    EXPECT_FALSE(box->isTrigger);
    walk(-1, 2.0f);
    // Walking backwards meets the far face at -3.25, so the centre has to stay a radius beyond it,
    // with 0.05 of tolerance.
    EXPECT_LT(s.player->transform().position().z, -3 - 0.25f - fps->radius + 0.05f)
        << "solid on the way back";
}

}  // namespace
