/*
 * Checks how a car follows a row of waypoints: reaching its finish, holding, queueing behind
 * obstacles and taking over another car's route. Each test builds a Road, puts one or two cars on
 * it, sets public fields such as finishPosition or hold, and steps simulated seconds. Results are
 * read as positions along z, which falls as a car advances, so "further on" means a smaller
 * number.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kits/traffic/PathFollower.h"
#include "kits/traffic/WaypointPath.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using kits::PathFollower;

// A straight road along -Z: points every 20 m from z = 0 to z = -80.
struct Road {
    engine::World world;
    kits::WaypointPath* path = nullptr;

    Road() {
        GameObject* road = world.CreateGameObject("Road");
        path = road->AddComponent<kits::WaypointPath>();
        // Child order gives the waypoint index, so point i lies at z = -20 * i and finishPosition
        // 3 means z = -60.
        for (int i = 0; i < 5; ++i)
            world.CreateGameObject("P" + std::to_string(i), &road->transform())
                ->transform()
                .SetPosition(Vec3(0, 0, -20.0f * i));
    }
    // A car at the start of the road; kinematic unless told otherwise.
    PathFollower* Car(const Vec3& at = Vec3(0, 0, 0), bool kinematic = true) {
        GameObject* car = world.CreateGameObject("Car");
        car->transform().SetPosition(at);
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->isKinematic = kinematic;
        // The world has no ground, so a non-kinematic car would fall away with gravity on.
        body->useGravity = false;
        // The box is 4 m long, so the nose is 2 m ahead of the origin; the blocking and queueing
        // limits build on this.
        car->AddComponent<engine::BoxCollider>()->size = Vec3(2, 1.5f, 4);
        auto* f = car->AddComponent<PathFollower>();
        f->path = path;
        // Cars start at or near point 0, so the first point to drive to is 1.
        f->currentTarget = 1;
        return f;
    }
    // The box is 6 m wide, which spans the 2 m car, and 0.5 m thick, so its near face is 0.25 m in
    // front of its centre.
    GameObject* Barrier(const Vec3& at, bool trigger = false) {
        GameObject* b = world.CreateGameObject("Barrier");
        b->transform().SetPosition(at);
        auto* box = b->AddComponent<engine::BoxCollider>();
        box->size = Vec3(6, 3, 0.5f);
        box->isTrigger = trigger;
        return b;
    }
    float Z(PathFollower* f) { return f->transform().position().z; }
};

TEST(PathFollowerTest, DrivesToTheFinishPointAndStopsThere) {
    Road r;
    PathFollower* car = r.Car();
    car->finishPosition = 3;  // z = -60
    // Ample time: 8 m while speeding up for 2 s, then 52 m at 8 m/s, is about 8.5 s plus any
    // braking.
    r.world.StepSeconds(20);
    EXPECT_TRUE(car->finished());
    EXPECT_NEAR(r.Z(car), -60, car->arriveRadius + 0.1f);
    EXPECT_EQ(car->currentSpeed(), 0);
    // It faces the way it drove: forward is -Z.
    EXPECT_NEAR(car->transform().forward().z, -1, 1e-3);
}

TEST(PathFollowerTest, KeepsItsCruisingSpeedOnTheWay) {
    Road r;
    PathFollower* car = r.Car();
    r.world.StepSeconds(3);  // accelerates at 4 m/s² to 8 m/s within 2 s
    EXPECT_NEAR(car->currentSpeed(), car->speed, 1e-3);
    float z = r.Z(car);
    // By now the car has gone about 16 m, and this second takes it to about 24 m. It passes the
    // point at 20 m on the way, so it must not slow down at points that are not its finish.
    r.world.StepSeconds(1);
    EXPECT_NEAR(z - r.Z(car), car->speed, 0.2f);
}

TEST(PathFollowerTest, NextFinishPositionContinuesTheDriveInASecondLeg) {
    Road r;
    PathFollower* car = r.Car();
    car->finishPosition = 1;
    car->nextFinishPosition = 4;
    r.world.StepSeconds(30);
    EXPECT_TRUE(car->finished());
    EXPECT_NEAR(r.Z(car), -80, car->arriveRadius + 0.1f);
    // The second leg is used up once it begins: the field goes back to -1, so it can't be driven
    // twice.
    EXPECT_EQ(car->nextFinishPosition, -1);
}

TEST(PathFollowerTest, HoldStopsTheCarAndReleasingLetsItGoOn) {
    Road r;
    PathFollower* car = r.Car();
    r.world.StepSeconds(2);
    car->hold = true;
    r.world.StepSeconds(2);  // brakes at 12 m/s² from 8 m/s: stopped within a second
    float z = r.Z(car);
    r.world.StepSeconds(5);
    // Exact equality on purpose: a held car must stand still, not creep.
    EXPECT_EQ(r.Z(car), z);
    car->hold = false;
    r.world.StepSeconds(2);
    EXPECT_LT(r.Z(car), z - 2);
}

// A solid barrier across the road stops the car short of it; a trigger does not.
TEST(PathFollowerTest, StopsBehindASolidBlockerAndMovesOnWhenItGoes) {
    for (bool trigger : {false, true}) {
        Road r;
        PathFollower* car = r.Car();
        GameObject* barrier = r.Barrier(Vec3(0, 0.5f, -30), trigger);
        // A free car covers about 8 + 8 * 8 = 72 m in this time, well past the barrier at 30 m, so
        // only a block can keep it short.
        r.world.StepSeconds(10);
        if (trigger) {
            EXPECT_LT(r.Z(car), -40) << "trigger volumes never block";
            continue;
        }
        // The sensor sits 2 m ahead of the car's origin and keeps 1.5 m to the barrier's face.
        float nose = r.Z(car) - 2.0f;
        // The barrier's near face is at -30 + 0.25 = -29.75. With a stopDistance of 1.5, the nose
        // has to end up between -29.75 and -27.65.
        EXPECT_GT(nose, -30 + 0.25f) << "never drives into it";
        EXPECT_LT(nose, -30 + 0.25f + car->stopDistance + 0.6f) << "stops close behind it";
        EXPECT_TRUE(car->blocked());
        EXPECT_EQ(car->currentSpeed(), 0);
        // Deactivating the barrier must be enough to free the car; nothing tells the follower that
        // the way is clear.
        barrier->SetActive(false);
        r.world.StepSeconds(3);
        EXPECT_LT(r.Z(car), -30);
        EXPECT_FALSE(car->blocked());
    }
}

TEST(PathFollowerTest, QueuesBehindTheCarInFront) {
    Road r;
    PathFollower* front = r.Car(Vec3(0, 0, -15));
    front->hold = true;
    PathFollower* back = r.Car(Vec3(0, 0, 0));
    r.world.StepSeconds(8);
    float gap = r.Z(back) - r.Z(front);
    // The gap is measured between origins, and each car reaches 2 m from its own, so 4 m means
    // touching. Stopping 1.5 m short gives about 5.5 m.
    EXPECT_GT(gap, 4.0f) << "no overlap with the held car";
    EXPECT_LT(gap, 8.0f);
    front->hold = false;
    r.world.StepSeconds(5);
    EXPECT_LT(r.Z(back), -15);
}

TEST(PathFollowerTest, CopiesTheRouteOfAnotherCar) {
    Road r;
    PathFollower* ref = r.Car();
    // Differs from the 1 that Car() sets, so the check below fails if the target is not copied.
    ref->currentTarget = 2;
    ref->finishPosition = 3;
    ref->nextFinishPosition = 4;
    PathFollower* car = r.Car(Vec3(0, 0, 5));
    // Car() has already assigned the same path; clearing it proves that the copy sets it.
    car->path = nullptr;
    car->CopyRouteFrom(*ref);
    EXPECT_EQ(car->path.get(), r.path);
    EXPECT_EQ(car->currentTarget, 2);
    EXPECT_EQ(car->finishPosition, 3);
    EXPECT_EQ(car->nextFinishPosition, 4);
}

// Handed to physics: the follower steers the simulated body by its velocity.
TEST(PathFollowerTest, NonKinematicCarIsDrivenThroughItsBody) {
    Road r;
    PathFollower* car = r.Car(Vec3(0, 0, 0), /*kinematic=*/false);
    r.world.StepSeconds(3);
    auto* body = car->GetComponent<engine::Rigidbody>();
    // Forward is -Z, so full speed shows as a negative velocity. The tolerance is wider than in
    // the kinematic speed check, since physics moves this body.
    EXPECT_NEAR(body->velocity.z, -car->speed, 0.2f);
    EXPECT_LT(r.Z(car), -10);
    // The road runs along x = 0, so steering by velocity must not let the car drift sideways.
    EXPECT_NEAR(car->transform().position().x, 0, 0.1f);
}

}  // namespace
