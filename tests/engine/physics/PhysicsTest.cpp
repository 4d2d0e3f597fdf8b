/*
 * Checks the Physics queries, Raycast, RaycastAll and OverlapSphere, against small scenes of
 * colliders. Many tests query straight after building the scene, without running a step, so the
 * queries have to see the current colliders by themselves. Steps run only where a Rigidbody
 * carries the colliders. Results are filtered by layer mask and trigger setting, and expected
 * distances are to the near face: a 1 m box centred at z = -5 is hit at 4.5.
 */
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vec3;

class PhysicsTest : public physics_test::PhysicsFixture {};

constexpr Vec3 kForward{0, 0, -1};

TEST_F(PhysicsTest, RaySkipsAMaskedLayerAndHitsTheBoxBehind) {
    auto* water = Box("Water", Vec3(0, 0, -5), Vec3(1));
    water->gameObject().layer = engine::Layers::NameToLayer("Water");
    Box("Wall", Vec3(0, 0, -10), Vec3(1));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, hit));
    EXPECT_EQ(hit.gameObject->name, "Water");

    // Clears only Water's bit, so all other layers stay in the query.
    const unsigned notWater = engine::Layers::kAll & ~engine::Layers::GetMask({"Water"});
    ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, hit, 100, notWater));
    EXPECT_EQ(hit.gameObject->name, "Wall");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, -9.5f, 1e-3f);
    // The normal points back along the ray, out of the face that was hit.
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f);
}

struct ReachCase {
    float maxDistance;
    const char* expected;  // null: no hit
};

class RayReach : public PhysicsTest, public ::testing::WithParamInterface<ReachCase> {};

// Boxes made far-first: the nearest face is at 2.5 m, the next at 5.5 m.
TEST_P(RayReach, NearestHitWithinMaxDistance) {
    // Far is created first, so returning the first collider found instead of the nearest would
    // fail.
    Box("Far", Vec3(0, 0, -6), Vec3(1));
    Box("Near", Vec3(0, 0, -3), Vec3(1));
    Box("Aside", Vec3(3, 0, -1), Vec3(1));
    RaycastHit hit;
    // The direction has length 3 on purpose for the check: the limit and the reported distance
    // must both be in metres. If the limit were scaled by that length, 2.4 would reach 7.2 m and
    // hit Near.
    const bool got = Physics::Raycast(Vec3(0), kForward * 3.0f, hit, GetParam().maxDistance);
    if (!GetParam().expected) {
        EXPECT_FALSE(got);
        // Nothing was hit, so there is no result to inspect.
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject->name, GetParam().expected);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Distances, RayReach,
                         ::testing::Values(ReachCase{2.4f, nullptr}, ReachCase{2.6f, "Near"},
                                           ReachCase{Physics::kInfinity, "Near"}));

struct InsideCase {
    const char* name;
    std::function<void(engine::GameObject*)> addCollider;
};

class RayFromInside : public PhysicsTest, public ::testing::WithParamInterface<InsideCase> {};

// A camera inside the player's own collider looks past it.
TEST_P(RayFromInside, DoesNotHitTheColliderItStartsIn) {
    GetParam().addCollider(Object("Player", Vec3(0)));
    Box("Pump", Vec3(0, 0, -3), Vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0.25f, 0), kForward, hit, 10));
    EXPECT_EQ(hit.gameObject->name, "Pump");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RayFromInside,
    ::testing::Values(
        InsideCase{"Capsule", [](engine::GameObject* g) { g->AddComponent<engine::CapsuleCollider>(); }},
        InsideCase{"Box", [](engine::GameObject* g) { g->AddComponent<engine::BoxCollider>(); }},
        InsideCase{"Sphere", [](engine::GameObject* g) { g->AddComponent<engine::SphereCollider>(); }},
        InsideCase{"Hull",
                   [](engine::GameObject* g) {
                       // Unlike ClosedMesh below, this is a convex solid. In ClosedMesh the ray
                       // meets the triangles from behind, and those must not count as hits either.
                       auto* m = g->AddComponent<engine::MeshCollider>();
                       m->mesh = "sphere";
                       m->convex = true;
                   }},
        InsideCase{"ClosedMesh",
                   [](engine::GameObject* g) { g->AddComponent<engine::MeshCollider>()->mesh = "box"; }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct BodyCase {
    const char* name;
    bool kinematic;
};

class RayOnBody : public PhysicsTest, public ::testing::WithParamInterface<BodyCase> {};

// The second child of a car is hit: the hit names that child's collider and the car.
TEST_P(RayOnBody, ReportsTheRigidbodysObject) {
    engine::GameObject* car = Object("Car", Vec3(0, 0, -5));
    auto* rb = car->AddComponent<engine::Rigidbody>();
    rb->isKinematic = GetParam().kinematic;
    // Without this the simulated car would begin to fall during the two steps before the query.
    rb->useGravity = false;
    // Object sets world positions even under a parent, so the cab sits 2 m to the side of the ray
    // and the bed lies at the car's own position, straight ahead.
    engine::GameObject* cab = Object("Cab", Vec3(-2, 0, -5), &car->transform());
    cab->AddComponent<engine::BoxCollider>();
    engine::GameObject* bed = Object("Bed", Vec3(0, 0, -5), &car->transform());
    auto* bedBox = bed->AddComponent<engine::BoxCollider>();
    Steps(2);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, hit, 20));
    EXPECT_EQ(hit.collider, bedBox);
    // The hit's object and transform belong to the Rigidbody, so the child has to be reached
    // through hit.collider.
    EXPECT_EQ(hit.gameObject, car);
    EXPECT_EQ(hit.transform, &car->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RayOnBody,
                         ::testing::Values(BodyCase{"Kinematic", true}, BodyCase{"Simulated", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The name expected is the first object the query may hit: Zone if triggers count, otherwise Wall
// behind it.
struct TriggerQueryCase {
    const char* name;
    bool globalHitsTriggers;
    QueryTriggerInteraction q;
    const char* expected;
};

class RayAndTriggers : public PhysicsTest, public ::testing::WithParamInterface<TriggerQueryCase> {};

// UseGlobal follows the global switch, while an explicit Ignore or Collide wins over it: Ignore
// skips the zone with the switch on, and Collide hits it with the switch off.
TEST_P(RayAndTriggers, FollowTheQueryOrTheGlobalSetting) {
    Box("Zone", Vec3(0, 0, -3), Vec3(1), true);
    Box("Wall", Vec3(0, 0, -6), Vec3(1));
    Physics::SetQueriesHitTriggers(GetParam().globalHitsTriggers);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), kForward, hit, 20, engine::Layers::kAll, GetParam().q));
    EXPECT_EQ(hit.gameObject->name, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RayAndTriggers,
    ::testing::Values(TriggerQueryCase{"DefaultHits", true, QueryTriggerInteraction::UseGlobal, "Zone"},
                      TriggerQueryCase{"Ignore", true, QueryTriggerInteraction::Ignore, "Wall"},
                      TriggerQueryCase{"GlobalOff", false, QueryTriggerInteraction::UseGlobal, "Wall"},
                      TriggerQueryCase{"CollideOverridesGlobal", false, QueryTriggerInteraction::Collide,
                                       "Zone"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The boxes are created out of order, so the result has to be sorted by distance. B is a trigger
// and is listed too under the default setting; Aside starts at x = 3.5 and is never on the ray.
TEST_F(PhysicsTest, RaycastAllListsEachColliderOnceNearestFirst) {
    Box("C", Vec3(0, 0, -9), Vec3(1));
    Box("A", Vec3(0, 0, -3), Vec3(1));
    Box("B", Vec3(0, 0, -6), Vec3(1), true);
    Box("Aside", Vec3(4, 0, -6), Vec3(1));
    auto hits = Physics::RaycastAll(Vec3(0), kForward, 20);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapSphereFindsWhatItTouchesOnTheMask) {
    auto* a = Box("A", Vec3(1.4f, 0, 0), Vec3(1));  // near face at 0.9
    Box("B", Vec3(3, 0, 0), Vec3(1));               // near face at 2.5
    auto* c = Box("C", Vec3(0, 0, 0), Vec3(0.2f), true);
    // Spans x from -1.5 to -0.5, so the sphere of radius 1 reaches it.
    auto* d = Box("D", Vec3(-1, 0, 0), Vec3(1));
    d->gameObject().layer = engine::Layers::NameToLayer("Water");
    // The expected list is in creation order, not by distance: a, 0.9 away, comes before c, which
    // surrounds the centre.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 1.0f), (std::vector<engine::Collider*>{a, c, d}));
    const unsigned notWater = engine::Layers::kAll & ~engine::Layers::GetMask({"Water"});
    // The mask removes d and Ignore removes the trigger c, which leaves only a.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 1.0f, notWater, QueryTriggerInteraction::Ignore),
              (std::vector<engine::Collider*>{a}));
}

// The sphere covers x from 2.3 to 3.3 and the bed ends at 2.5, so they overlap, while the cab is
// on the far side. The result is the child's own collider, although the Rigidbody sits on the car.
TEST_F(PhysicsTest, OverlapSphereNamesTheChildOfASimulatedBody) {
    engine::GameObject* car = Object("Car", Vec3(0));
    car->AddComponent<engine::Rigidbody>()->useGravity = false;
    Object("Cab", Vec3(-2, 0, 0), &car->transform())->AddComponent<engine::BoxCollider>();
    auto* bed = Object("Bed", Vec3(2, 0, 0), &car->transform())->AddComponent<engine::BoxCollider>();
    Steps(1);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(2.8f, 0, 0), 0.5f), (std::vector<engine::Collider*>{bed}));
}

// No step runs between the changes and the queries, so both adding and disabling a collider must
// take effect at once.
TEST_F(PhysicsTest, QueriesSeeCollidersAddedThisFrameAndNotDisabledOnes) {
    auto* wall = Box("Wall", Vec3(0, 0, -5), Vec3(1));
    EXPECT_TRUE(Physics::Raycast(Vec3(0), kForward, 10));
    wall->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), kForward, 10));
}

}  // namespace
