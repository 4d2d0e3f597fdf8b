/*
 * Checks that colliders take their shape and place from their own fields and from the transforms
 * above them, comparing bounds and raycast distances with worked geometry. A test typically
 * changes a transform or a field, runs Steps so that the physics side catches up, and then casts a
 * ray or reads a body or the recorded trigger events. The bounds cases and the scene loading test
 * take no step. The world, the helpers that build objects and the event list come from
 * PhysicsFixture.
 */
#include <functional>
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneLoader.h"

namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;

class ColliderTest : public physics_test::PhysicsFixture {};

struct BoundsCase {
    const char* name;
    std::function<engine::Collider*(engine::GameObject*)> add;
    Vec3 scale;
    Vec3 expectedCenter;  // the object sits at (10, 0, 0)
    Vec3 expectedExtents;
};

class ColliderBounds : public ColliderTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ColliderBounds, FollowCenterAndLossyScale) {
    engine::GameObject* parent = Object("Parent", Vec3(10, 0, 0));
    parent->transform().SetLocalScale(GetParam().scale);
    // Parent and child share the position (10, 0, 0), so the parent's scale does not shift the
    // child. The scale reaches the collider only through the hierarchy, and its bounds must
    // account for it without a physics step.
    engine::GameObject* go = Object("Thing", Vec3(10, 0, 0), &parent->transform());
    engine::Collider* c = GetParam().add(go);
    const engine::Bounds b = c->bounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.center[i], GetParam().expectedCenter[i], 1e-3f) << i;
        EXPECT_NEAR(b.extents[i], GetParam().expectedExtents[i], 1e-3f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColliderBounds,
                         ::testing::Values(BoundsCase{"BoxWithCenter",
                                                      [](engine::GameObject* g) -> engine::Collider* {
                                                          // Width 2 at scale 2 is 4, so the half extent is 2;
                                                          // the local centre 1 becomes 2 and moves the middle
                                                          // from 10 to 12.
                                                          auto* b = g->AddComponent<engine::BoxCollider>();
                                                          b->size = Vec3(2, 1, 1);
                                                          b->center = Vec3(1, 0, 0);
                                                          return b;
                                                      },
                                                      Vec3(2, 1, 1), Vec3(12, 0, 0), Vec3(2, 0.5f, 0.5f)},
                                           BoundsCase{"SphereTakesLargestAxis",
                                                      [](engine::GameObject* g) -> engine::Collider* {
                                                          // The largest scale, 3, applies to all axes: extents
                                                          // of 1.5 follow from a default radius of 0.5.
                                                          return g->AddComponent<engine::SphereCollider>();
                                                      },
                                                      Vec3(1, 3, 1), Vec3(10, 0, 0), Vec3(1.5f)},
                                           BoundsCase{"CapsuleAlongX",
                                                      [](engine::GameObject* g) -> engine::Collider* {
                                                          auto* c =
                                                              g->AddComponent<engine::CapsuleCollider>();
                                                          // Direction 0 lays the length along X: half of 4 is
                                                          // 2, and the radius 0.5 remains across it.
                                                          c->height = 4;
                                                          c->direction = 0;
                                                          return c;
                                                      },
                                                      Vec3(1), Vec3(10, 0, 0), Vec3(2, 0.5f, 0.5f)},
                                           BoundsCase{"ShortCapsuleIsASphere",
                                                      [](engine::GameObject* g) -> engine::Collider* {
                                                          auto* c =
                                                              g->AddComponent<engine::CapsuleCollider>();
                                                          // A height of 0.2 is less than the diameter of 1, so
                                                          // the radius decides: 0.5 at scale 2 gives 1 on each
                                                          // axis.
                                                          c->height = 0.2f;
                                                          return c;
                                                      },
                                                      Vec3(2), Vec3(10, 0, 0), Vec3(1)}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ColliderTest, StaticColliderFollowsItsTransformAtTheNextStep) {
    auto* wall = Box("Wall", Vec3(0, 0, -5), Vec3(1));
    Steps(1);
    wall->transform().SetPosition(Vec3(0, 0, -8));
    // Stretched to 4 along Z, the box reaches 2 m towards the ray: 8 - 2 = 6. Following the
    // position alone would give 7.5.
    wall->transform().SetLocalScale(Vec3(1, 1, 4));
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, -1), hit, 20));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
}

// A station feature moves as one: its colliders sit two levels under the root that is moved,
// turned and scaled, and each step places them where their parents put them now.
TEST_F(ColliderTest, MovingAnAncestorMovesTheCollidersUnderIt) {
    engine::GameObject* island = Object("Island", Vec3(0));
    engine::GameObject* pump = Object("Pump", Vec3(0), &island->transform());
    auto* housing = Box("Housing", Vec3(0, 0, -5), Vec3(1));
    // Passing true keeps the world pose, so the housing stays at z = -5 with its near face 4.5 m
    // from the origin.
    housing->transform().SetParent(&pump->transform(), true);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, -1), hit, 20));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    island->transform().SetPosition(Vec3(0, 0, -3));
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, -1), hit, 20));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Yaw 90 takes the housing from 5 m ahead of the island to 5 m to its left.
    island->transform().SetEulerAngles(Vec3(0, 90, 0));
    Steps(1);
    // The housing is now centred on (-5, 0, -3), off the line of the old ray, so the next one
    // starts at the island and looks left.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, -1), hit, 20));
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, -3), Vec3(-1, 0, 0), hit, 20));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    pump->transform().SetLocalScale(Vec3(2));
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, -3), Vec3(-1, 0, 0), hit, 20));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f) << "10 m out at scale 2, its face 1 m nearer";
}

TEST_F(ColliderTest, ChangingSizeRebuildsTheShape) {
    auto* wall = Box("Wall", Vec3(0, 0, -5), Vec3(1));
    Steps(1);
    // The near face moves from 0.5 to 1.5 m ahead of the centre, so the distance falls from 4.5 to
    // 3.5.
    wall->size = Vec3(1, 1, 3);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, -1), hit, 20));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(ColliderTest, TurningSolidIntoTriggerLetsABodyFallThrough) {
    // The floor is 1 thick around y = -0.5, so its top is at 0 and the crate of size 1 rests with
    // its centre at 0.5.
    auto* floor = Box("Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    auto* crate = Box("Crate", Vec3(0, 0.5f, 0), Vec3(1));
    auto* rb = crate->gameObject().AddComponent<engine::Rigidbody>();
    Steps(50);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
    // The flag is switched on a collider already in use, and the change must also reach a body
    // that has come to rest on it.
    floor->isTrigger = true;
    Steps(50);
    EXPECT_LT(rb->position().y, -2.0f);
}

// Picking a nozzle up: once it hangs under the player's kinematic body, the pump's trigger
// around it starts to report.
TEST_F(ColliderTest, ColliderParentedUnderABodyJoinsIt) {
    Box("Pump", Vec3(0), Vec3(2), true)->gameObject().AddComponent<physics_test::PhysicsProbe>();
    // The nozzle spans x from 0.4 to 0.6, inside the pump's -1 to 1, from the start. Until it
    // hangs under the hand neither of the two has a body, and no event is recorded.
    auto* nozzle = Box("Nozzle", Vec3(0.5f, 0, 0), Vec3(0.2f));
    engine::GameObject* hand = Object("Hand", Vec3(5, 0, 0));
    Kinematic(hand);
    Steps(5);
    EXPECT_TRUE(events.empty());
    // Without a second argument the world pose is kept: the nozzle stays inside the pump although
    // the hand is at x = 5, an offset of -4.5.
    nozzle->transform().SetParent(&hand->transform());
    Steps(1);
    ASSERT_EQ(Of("Pump").size(), 1u);
    EXPECT_EQ(Of("Pump").front().what + ":" + Of("Pump").front().other, "TriggerEnter:Nozzle");
    // The nozzle keeps its offset of -4.5 from the hand, so it goes to x = 5.5, past the pump's
    // side at 1.
    hand->transform().SetPosition(Vec3(10, 0, 0));  // carries the nozzle out of the pump
    Steps(1);
    EXPECT_EQ(Of("Pump").back().what, "TriggerExit");
}

TEST_F(ColliderTest, SceneFilesSetColliderAndBodyFields) {
    const auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Car", "position": [0, 0, -5],
        "components": [
          {"type": "BoxCollider", "size": [2, 1, 4], "center": [0, 0.5, 0], "isTrigger": true},
          {"type": "SphereCollider", "radius": 2, "enabled": false},
          {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 2},
          {"type": "MeshCollider", "mesh": "cylinder", "convex": true},
          {"type": "Rigidbody", "isKinematic": true, "useGravity": false, "mass": 1200, "drag": 0.5,
           "angularDrag": 1, "velocity": [1, 2, 3], "angularVelocity": [0, 1, 0], "freezeRotation": true}]}]})");
    engine::SceneLoader loader(world);
    ASSERT_TRUE(loader.LoadDocument(doc, "inline", world.CreateScene("Test"))) << loader.ErrorText();
    engine::GameObject* car = world.Find("Car");
    ASSERT_TRUE(car);
    auto* box = car->GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box->size, Vec3(2, 1, 4));
    EXPECT_EQ(box->center, Vec3(0, 0.5f, 0));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FALSE(car->GetComponent<engine::SphereCollider>()->enabled());
    auto* capsule = car->GetComponent<engine::CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->radius, 0.3f);
    EXPECT_FLOAT_EQ(capsule->height, 1.8f);
    EXPECT_EQ(capsule->direction, 2);
    auto* mesh = car->GetComponent<engine::MeshCollider>();
    EXPECT_EQ(mesh->mesh, "cylinder");
    EXPECT_TRUE(mesh->convex);
    auto* rb = car->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_FLOAT_EQ(rb->mass, 1200);
    EXPECT_FLOAT_EQ(rb->drag, 0.5f);
    EXPECT_FLOAT_EQ(rb->angularDrag, 1);
    EXPECT_EQ(rb->velocity, Vec3(1, 2, 3));
    EXPECT_EQ(rb->angularVelocity, Vec3(0, 1, 0));
    EXPECT_TRUE(rb->freezeRotation);
    // The disabled 2 m sphere takes no part; past the trigger box, the capsule's rounded end
    // (0.6 m from its centre along Z) comes before the cylinder's side.
    RaycastHit hit;
    // Ignoring triggers matters because the box's near face is at 3 m and would be hit first. At
    // 0.1 above the capsule's axis the rounded end is reached at 5 - 0.6 - 0.283, about 4.117 m.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0.1f, 0), Vec3(0, 0, -1), hit, 20, engine::Layers::kAll,
                                 engine::QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 5 - 0.6f - std::sqrt(0.3f * 0.3f - 0.1f * 0.1f), 2e-3f);
}

}  // namespace
