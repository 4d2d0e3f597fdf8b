/*
 * Runs rigid bodies through fixed steps of 0.02 s and compares their position, speed and rotation
 * with values worked out by hand. The fixture supplies the world, and each test builds its scene,
 * calls Steps to let time pass and then reads the body back. Expected distances therefore follow
 * from step counts: 25 steps are half a second. The tests of pushes, drag and teleporting switch
 * gravity off, so that only the effect under test shows in the numbers.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vec3;

class RigidbodyTest : public physics_test::PhysicsFixture {
  protected:
    // The collider comes first and the body is added to the same object, so the returned Rigidbody
    // moves the box.
    engine::Rigidbody* Crate(Vec3 at, Vec3 size = Vec3(1)) {
        auto* box = Box("Crate", at, size);
        return box->gameObject().AddComponent<engine::Rigidbody>();
    }
    // A box 1 high centred at -0.5 has its top at y = 0, so a unit crate at rest has its centre at
    // 0.5.
    void Ground() { Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20)); }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndComesToRestOnABox) {
    Ground();
    auto* rb = Crate(Vec3(0, 3, 0));
    Steps(25);  // 0.5 s: free fall, 0.5 g t^2 = 1.23 m
    // Stepping only approximates the formula: updating speed before position would drop 1.275 m in
    // 25 steps instead of 1.226, which still fits the tolerance.
    EXPECT_NEAR(rb->position().y, 3 - 0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_NEAR(rb->velocity.y, -9.81f * 0.5f, 0.1f);
    Steps(200);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->position().x, 0, 1e-3f);
    EXPECT_LT(glm::length(rb->velocity), 0.05f);
    EXPECT_LT(engine::math::Angle(rb->rotation(), engine::Quat(1, 0, 0, 0)), 1.0f);
}

// A collider set off the body's origin: the object ends up resting on the collider's base.
TEST_F(RigidbodyTest, OffsetColliderRestsOnItsOwnBase) {
    Ground();
    engine::GameObject* car = Object("Car", Vec3(0, 2, 0));
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->size = Vec3(2, 1, 4);
    // Half the height upwards puts the base of the box at the object's origin, so the car rests at
    // y = 0 and not at 0.5.
    box->center = Vec3(0, 0.5f, 0);
    auto* rb = car->AddComponent<engine::Rigidbody>();
    Steps(200);
    EXPECT_NEAR(rb->position().y, 0.0f, 0.02f);
    EXPECT_LT(engine::math::Angle(rb->rotation(), engine::Quat(1, 0, 0, 0)), 1.0f);
}

TEST_F(RigidbodyTest, KinematicBodyIsHandedToTheSimulationAndBack) {
    Ground();
    auto* rb = Crate(Vec3(0, 5, 0));
    rb->isKinematic = true;
    Steps(50);
    // Compared exactly, because a kinematic body must not drift at all, even over a second of
    // gravity.
    EXPECT_EQ(rb->position(), Vec3(0, 5, 0));

    rb->isKinematic = false;  // the driver gives the car up
    Steps(25);
    // Half a second of free fall from rest takes it from 5 to about 3.8.
    EXPECT_LT(rb->position().y, 4.0f);

    rb->isKinematic = true;
    const Vec3 held = rb->position();
    Steps(25);
    EXPECT_EQ(rb->position(), held);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsASimulatedBody) {
    auto* rb = Crate(Vec3(0, 0, 0));
    rb->useGravity = false;
    rb->velocity = Vec3(1, 0, 0);
    Steps(10);
    EXPECT_NEAR(rb->position().x, 0.2f, 1e-3f);
    rb->transform().SetPosition(Vec3(10, 0, 0));
    Steps(10);
    // Ten more steps at 1 m/s add 0.2 to the new place: the move neither resets the speed nor gets
    // undone by the simulation.
    EXPECT_NEAR(rb->position().x, 10.2f, 1e-3f);
    EXPECT_NEAR(rb->velocity.x, 1.0f, 1e-3f);
}

struct ForceCase {
    const char* name;
    engine::ForceMode mode;
    Vec3 push;
    float mass;
    float expectedSpeed;  // after one step of 0.02 s
};

class PushedBody : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PushedBody, ChangesSpeedByModeAndMass) {
    auto* rb = Crate(Vec3(0));
    rb->useGravity = false;
    rb->mass = GetParam().mass;
    rb->AddForce(GetParam().push, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity.x, GetParam().expectedSpeed, 1e-4f);
    // No new AddForce before this step, so a push that was not cleared would show as a second gain
    // in speed.
    Steps(1);
    EXPECT_NEAR(rb->velocity.x, GetParam().expectedSpeed, 1e-4f) << "a push lasts one step";
}

// Impulse and Force divide by mass, the other two ignore it; Force and Acceleration also scale
// with the step. So 4 / 2 = 2, then 3 whatever the mass, 100 / 2 * 0.02 = 1 and 50 * 0.02 = 1.
INSTANTIATE_TEST_SUITE_P(
    Modes, PushedBody,
    ::testing::Values(ForceCase{"Impulse", engine::ForceMode::Impulse, Vec3(4, 0, 0), 2, 2.0f},
                      ForceCase{"VelocityChange", engine::ForceMode::VelocityChange, Vec3(3, 0, 0), 5, 3.0f},
                      ForceCase{"Force", engine::ForceMode::Force, Vec3(100, 0, 0), 2, 1.0f},
                      ForceCase{"Acceleration", engine::ForceMode::Acceleration, Vec3(50, 0, 0), 4, 1.0f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RigidbodyTest, DragSlowsTheBodyPerSecond) {
    auto* rb = Crate(Vec3(0));
    rb->useGravity = false;
    rb->drag = 1.0f;
    rb->velocity = Vec3(10, 0, 0);
    Steps(50);
    // 1 / (1 + drag dt) per step: 10 / 1.02^50 = 3.72
    EXPECT_NEAR(rb->velocity.x, 3.72f, 0.05f);
}

TEST_F(RigidbodyTest, FrozenRotationLandsOnAnEdgeWithoutTipping) {
    Ground();
    auto* rb = Crate(Vec3(0.3f, 2, 0));
    // Tilted by 30 degrees, the crate meets the ground on an edge, and that contact would turn it
    // if rotation were free.
    rb->transform().SetRotation(engine::math::Euler(Vec3(0, 0, 30)));
    rb->freezeRotation = true;
    Steps(150);
    EXPECT_LT(engine::math::Angle(rb->rotation(), engine::math::Euler(Vec3(0, 0, 30))), 0.01f);
    EXPECT_EQ(rb->angularVelocity, Vec3(0));
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesASimulatedBody) {
    Ground();
    auto* crate = Crate(Vec3(0, 0.5f, 0));
    engine::GameObject* pusher = Object("Pusher", Vec3(-2, 0.5f, 0));
    pusher->AddComponent<engine::BoxCollider>();
    auto* rb = Kinematic(pusher);
    for (int i = 1; i <= 50; ++i) {
        // The target is computed from the start and not added up, so rounding does not build up:
        // 0.04 per step is 2 m/s, and step 50 ends at x = 0.
        rb->MovePosition(Vec3(-2 + 0.04f * i, 0.5f, 0));
        Steps(1);
    }
    EXPECT_NEAR(rb->position().x, 0.0f, 1e-4f);
    EXPECT_GT(crate->position().x, 0.9f);  // shoved ahead of the pusher's face
}

TEST_F(RigidbodyTest, DestroyedBodyLeavesItsCollidersStatic) {
    auto* rb = Crate(Vec3(0, 0, -5));
    rb->useGravity = false;
    Steps(1);
    world.Destroy(rb);
    Steps(2);
    engine::RaycastHit hit;
    // The crate's near face is at z = -4.5, well within the reach of 10. The hit is read below, so
    // a miss has to end the test here.
    ASSERT_TRUE(engine::Physics::Raycast(Vec3(0), Vec3(0, 0, -1), hit, 10));
    EXPECT_EQ(hit.collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(hit.gameObject->name, "Crate");
}

}  // namespace
