/*
 * Lets a driver component steer a physical car along waypoints in a flat yard and judges it by
 * position, speed and waypoint index. The rig builds the car, the route is assigned, and the
 * simulation is stepped in seconds or frames. Routes lead towards negative z, the car's forward
 * direction, so progress shows as a falling z.
 */
#include <gtest/gtest.h>

#include "tests/kits/cardriver/CarRig.h"

namespace {

using namespace cardriver_test;

TEST(CarAIDriverTest, DrivesTheRouteRoundACornerAndStopsAtItsEnd) {
    Yard y;
    GameObject* car = y.Car("Car", Vec3(0, 0.2f, 0));
    auto* ai = car->AddComponent<kits::CarAIDriver>();
    ai->route = y.Route("Route", {Vec3(0, 0, -20), Vec3(0, 0, -40), Vec3(20, 0, -40), Vec3(40, 0, -40)});
    int seen = 0;
    float fastest = 0;
    // At most 40 seconds of frames, so a car that gets stuck fails the test instead of hanging it.
    for (int i = 0; i < 60 * 40 && !ai->finished(); ++i) {
        y.world.StepFrames(1);
        seen = std::max(seen, ai->currentWaypoint);
        fastest = std::max(fastest, Speed(car));
    }
    ASSERT_TRUE(ai->finished()) << "at waypoint " << ai->currentWaypoint;
    // The route has indices 0 to 3; the index moves one past the last when the end is reached.
    EXPECT_EQ(seen, 4);
    EXPECT_GT(fastest, 5.0f);
    // The route may count as finished while the car still rolls, so it gets time to stop.
    y.Seconds(4);
    EXPECT_LT(Speed(car), 0.3f);
    const Vec3 p = car->transform().position();
    EXPECT_NEAR(p.x, 40, 3.0f);
    EXPECT_NEAR(p.z, -40, 2.0f);
    // Still upright and on its wheels.
    EXPECT_EQ(car->GetComponent<engine::WheelVehicle>()->WheelsOnGround(), 4);
    EXPECT_GT((car->transform().rotation() * Vec3(0, 1, 0)).y, 0.95f);
}

TEST(CarAIDriverTest, HeldItStaysAndSwitchedToTheRouteItSetsOff) {
    Yard y;
    GameObject* car = y.Car("Car", Vec3(0, 0.2f, 0));
    auto* ai = car->AddComponent<kits::CarAIDriver>();
    ai->route = y.Route("Route", {Vec3(0, 0, -30), Vec3(0, 0, -60)});
    ai->Hold();
    y.Seconds(3);
    const Vec3 held = car->transform().position();
    // Height is left out, so settling on the wheels does not count as driving off.
    EXPECT_LT(glm::length(Vec3(held.x, 0, held.z)), 0.2f);
    EXPECT_EQ(ai->currentWaypoint, 0);
    ai->FollowWaypoints();
    y.Seconds(4);
    EXPECT_LT(car->transform().position().z, -8.0f);
    EXPECT_GE(ai->currentWaypoint, 0);
}

TEST(CarAIDriverTest, BrakesForACarStandingInTheWay) {
    Yard y;
    GameObject* car = y.Car("Car", Vec3(0, 0.2f, 0));
    auto* ai = car->AddComponent<kits::CarAIDriver>();
    ai->route = y.Route("Route", {Vec3(0, 0, -80)});
    GameObject* blocker = y.Car("Blocker", Vec3(0, 0.2f, -30));
    blocker->AddComponent<kits::CarAIDriver>()->Hold();
    y.Seconds(12);
    const float gap = car->transform().position().z - blocker->transform().position().z;
    EXPECT_LT(Speed(car), 0.3f);
    // Measured between centres: two bodies 4.2 long would touch at 4.2.
    EXPECT_GT(gap, 4.2f);  // nose to tail, never touching
    EXPECT_LT(gap, 12.0f);
    EXPECT_NEAR(blocker->transform().position().z, -30, 0.3f);
}

TEST(CarAIDriverTest, AKinematicCarIsLeftAlone) {
    Yard y;
    GameObject* car = y.Car("Car", Vec3(0, 0.6f, 0));
    car->GetComponent<engine::Rigidbody>()->isKinematic = true;
    auto* ai = car->AddComponent<kits::CarAIDriver>();
    ai->route = y.Route("Route", {Vec3(0, 0, -30)});
    y.Seconds(2);
    EXPECT_NEAR(car->transform().position().z, 0, 1e-4f);
    // Clearing the flag is enough: the same driver sets off with no further call.
    car->GetComponent<engine::Rigidbody>()->isKinematic = false;
    y.Seconds(3);
    EXPECT_LT(car->transform().position().z, -3.0f);
}

}  // namespace
