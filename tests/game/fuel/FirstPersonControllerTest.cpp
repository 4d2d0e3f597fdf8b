#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StationFixture.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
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

// The first-person view on the real station: what the player's cameras draw of the player,
// and where walking into the buildings leaves the camera.
class StationView : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::WorldOptions o;
        o.assetsDir = ROADSIDE_SOURCE_ASSETS;
        world = std::make_unique<engine::World>(o);
        // A returning player in free mode, so nothing holds the station at its start.
        for (const char* key : {"FirstTimeUse", "FirsAnimation", "FirstTimeUseStartinAnim", "FreeMode"})
            world->store().SetInt(key, 1);
        ASSERT_TRUE(world->sceneManager().LoadNow("GamePlay"));
        world->StepFrames(1);
        // The intro's skip, as a returning player presses it.
        engine::GameObject* skip = Named("SkipBtn");
        ASSERT_NE(skip, nullptr);
        ASSERT_TRUE(world->events().Click(*skip));
        for (int i = 0; i < 180 && Named("Intro") && Named("Intro")->activeInHierarchy(); ++i)
            world->StepFrames(1);
        player = world->Find("Player");
        ASSERT_NE(player, nullptr);
        fps = player->GetComponent<FirstPersonController>();
        ASSERT_NE(fps, nullptr);
        ASSERT_TRUE(fps->cameraObject);
        eye = fps->cameraObject->GetComponent<engine::Camera>();
        ASSERT_NE(eye, nullptr);
    }
    void TearDown() override { engine::Log::SetConsole(true); }

    engine::GameObject* Named(const std::string& name) const {
        engine::GameObject* found = nullptr;
        world->ForEachObject([&](engine::GameObject& g) {
            if (!found && g.name == name) found = &g;
        });
        return found;
    }
    static bool UnderACamera(const engine::GameObject& g, const engine::GameObject& root) {
        for (const engine::GameObject* p = &g; p && p != &root; p = p->ParentObject())
            if (p->GetComponent<engine::Camera>()) return true;
        return false;
    }
    // Solid, unmoving geometry within `radius` of `at` (walls, desks, shelves, the pumps).
    static std::vector<std::string> SolidNear(const Vec3& at, float radius) {
        std::vector<std::string> out;
        for (engine::Collider* c : engine::Physics::OverlapSphere(at, radius, engine::Layers::kAll,
                                                                  engine::QueryTriggerInteraction::Ignore))
            if (!c->attachedRigidbody()) out.push_back(c->gameObject().Path());
        return out;
    }
    // Walks the player from `from` heading along `dir` for `seconds`; fails on the first frame
    // the camera's near view (its near plane's corners lie within 0.1 m) reaches into geometry.
    void Walk(const Vec3& from, const Vec3& dir, float seconds, const std::string& what) {
        player->transform().SetPosition(from);
        const float yaw = glm::degrees(std::atan2(-dir.x, -dir.z));
        fps->SetLook(yaw, 0);
        world->StepFrames(1);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world->input().SetAxisOverride("Vertical", 1);
            world->StepFrames(1);
            const Vec3 cam = fps->cameraObject->transform().position();
            const std::vector<std::string> inside = SolidNear(cam, 0.1f);
            if (!inside.empty()) {
                ADD_FAILURE() << what << ": after " << i + 1 << " frames the camera at (" << cam.x << ", "
                              << cam.y << ", " << cam.z << ") is inside " << inside.front();
                return;
            }
        }
    }

    std::unique_ptr<engine::World> world;
    engine::GameObject* player = nullptr;
    FirstPersonController* fps = nullptr;
    engine::Camera* eye = nullptr;
};

// Looking down shows the hands' tools, never the attendant's own body from inside: every camera
// the player carries leaves out the layer every part of the body is on, whichever vehicle of the
// garage's is the attendant's, and draws what is held in the hand.
TEST_F(StationView, ThePlayersCamerasLeaveOutTheBodyAndDrawWhatIsHeld) {
    std::vector<engine::Camera*> cameras;
    world->ForEachObject([&](engine::GameObject& g) {
        if (g.transform().IsChildOf(&player->transform()))
            for (engine::Camera* c : g.GetComponents<engine::Camera>()) cameras.push_back(c);
    });
    ASSERT_GE(cameras.size(), 2u) << "the walking view and the filling view";
    int held = 0;
    std::map<std::string, int> bodyParts;  // per outfit (the player's child it is under)
    world->ForEachObject([&](engine::GameObject& g) {
        if (&g == player || !g.transform().IsChildOf(&player->transform())) return;
        const bool renders =
            g.GetComponent<engine::MeshRenderer>() || g.GetComponent<engine::SkinnedMeshRenderer>();
        if (!renders) return;
        if (UnderACamera(g, *player)) {
            ++held;
            EXPECT_TRUE(eye->Draws(g.layer)) << g.Path() << " is held in view";
            return;
        }
        const engine::GameObject* outfit = &g;
        while (outfit->ParentObject() != player) outfit = outfit->ParentObject();
        ++bodyParts[outfit->name];
        for (const engine::Camera* c : cameras)
            EXPECT_FALSE(c->Draws(g.layer)) << c->gameObject().Path() << " draws the body part " << g.Path();
    });
    // Every outfit is drawn by something (its skinned body), so the check above saw each one.
    for (const char* outfit : {"AttendantOrange", "AttendantBlue", "AttendantRed", "AttendantGreen"})
        EXPECT_GE(bodyParts[outfit], 1) << outfit << " has no drawn part";
    EXPECT_GE(held, 1) << "the nozzle in hand";
}

// Walking into the shop's and the restaurant's walls, straight on, slanting and at their ends,
// stops the player outside with the camera clear of the wall; nothing but a door lets it in.
TEST_F(StationView, WalkingIntoTheBuildingsLeavesTheCameraOutsideTheirWalls) {
    const float feet = player->transform().position().y;
    int walked = 0;
    for (const char* building : {"Shop", "RestaurantArea"}) {
        engine::GameObject* root = world->Find(building);
        ASSERT_NE(root, nullptr) << building;
        std::vector<engine::BoxCollider*> walls;
        Vec3 centre(0);
        world->ForEachObject([&](engine::GameObject& g) {
            if (g.name.rfind("Wall", 0) != 0 || !g.transform().IsChildOf(&root->transform())) return;
            if (auto* box = g.GetComponent<engine::BoxCollider>(); box && !box->isTrigger) {
                walls.push_back(box);
                centre += box->bounds().center;
            }
        });
        ASSERT_GE(walls.size(), 4u) << building;
        centre /= static_cast<float>(walls.size());
        for (engine::BoxCollider* wall : walls) {
            const engine::Bounds b = wall->bounds();
            // The wall's outward side is across its thin axis, away from the building's middle.
            const bool alongX = b.extents.x > b.extents.z;
            Vec3 out = alongX ? Vec3(0, 0, b.center.z > centre.z ? 1 : -1)
                              : Vec3(b.center.x > centre.x ? 1 : -1, 0, 0);
            const Vec3 along = alongX ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
            const float half = alongX ? b.extents.x : b.extents.z;
            const float face = glm::dot(b.center, out) + (alongX ? b.extents.z : b.extents.x);
            struct Approach {
                const char* name;
                float at;     // along the wall, -1..1 of its half length
                float slant;  // of the heading, degrees
            } approaches[] = {{"straight on", 0, 0},
                              {"slanting left", 0, 40},
                              {"slanting right", 0, -40},
                              {"at one end", -1, 20},
                              {"at the other end", 1, -20}};
            for (const Approach& a : approaches) {
                const std::string what = wall->gameObject().Path() + ", " + a.name;
                Vec3 start = b.center + along * (a.at * half) + out * 2.5f;
                start.y = feet;
                if (!SolidNear(start + Vec3(0, 1, 0), fps->radius + 0.1f).empty())
                    continue;  // a neighbour stands there
                const float s = glm::radians(a.slant);
                const Vec3 heading = -out * std::cos(s) + along * std::sin(s);
                Walk(start, heading, 2.5f, what);
                if (HasFailure()) return;
                ++walked;
                if (a.at == 0 && a.slant == 0) {
                    const float ahead = glm::dot(player->transform().position(), out) - face;
                    EXPECT_GT(ahead, fps->radius - 0.05f) << what << ": stopped outside";
                    EXPECT_LT(ahead, fps->radius + 0.3f) << what << ": walked up to the wall";
                }
            }
        }
    }
    EXPECT_GE(walked, 40) << "most approaches start in the open";
}

}  // namespace
