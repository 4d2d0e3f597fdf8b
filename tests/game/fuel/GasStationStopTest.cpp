/*
 * Checks how the pump takes in a customer car: which cars it accepts, what it switches on and how
 * much fuel the customer asks for. Most tests call TakeIn directly and then read the pump, the car
 * and the director. The last one lets a car drive along a path into a trigger volume, so the
 * physics route to the same result is covered too.
 */
#include <gtest/gtest.h>

#include "StationFixture.h"
#include "game/fuel/GasStationStop.h"
#include "kits/hudnav/NavigationMarker.h"
#include "kits/traffic/WaypointPath.h"

namespace {

using namespace fueltest;
using roadside::PrefsConstants;

TEST(GasStationStopTest, ArrivalHoldsTheCarAndSetsUpTheService) {
    Station s;
    auto* marker = s.dot->FirstPatrolHandle->AddComponent<kits::NavigationMarker>();
    // The marker starts disabled and CheckTimerFilling starts true, the opposite of what arrival
    // should leave, so the later checks prove a change.
    marker->SetEnabled(false);
    s.dot->CheckTimerFilling = true;
    GameObject* car = s.MakeCar();
    ASSERT_TRUE(s.pump->TakeIn(*car));
    s.world.StepFrames(10);

    EXPECT_EQ(s.pump->currentcarin.get(), car);
    EXPECT_TRUE(car->GetComponent<kits::PathFollower>()->hold);
    EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(car->transform().GetChild(0)->gameObject().activeSelf()) << "filler target shown";
    EXPECT_TRUE(s.pump->StopCollider->activeSelf());
    EXPECT_TRUE(s.pump->CarArriveText->activeSelf());
    EXPECT_TRUE(marker->enabled()) << "the player is pointed at the nozzle";
    EXPECT_FALSE(s.dot->CheckTimerFilling);
    EXPECT_TRUE(s.Timer(car)->GasStationStop);
    int amount = s.director->patrolvalue;
    EXPECT_EQ(s.director->fillingpatrolvalue, amount);

    // Ten frames have already passed since arrival, which gives the 10 s message timeout a little
    // slack.
    s.world.StepSeconds(10);
    EXPECT_FALSE(s.pump->CarArriveText->activeSelf()) << "arrival message hidden after 10 s";
}

TEST(GasStationStopTest, CustomerAmountStaysWithinTenToNineteen) {
    Station s;
    // Both start outside the range on the wrong side, so the first amount replaces them. If the
    // ten amounts are equally likely, 300 draws miss a given end with a chance of 0.9^300, about
    // 2e-14.
    int lo = 100, hi = 0;
    for (int i = 0; i < 300; ++i) {
        GameObject* car = s.MakeCar();
        s.pump->TakeIn(*car);
        lo = std::min(lo, s.director->patrolvalue);
        hi = std::max(hi, s.director->patrolvalue);
        s.world.Destroy(car);
    }
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 19);
}

TEST(GasStationStopTest, ServedOrAlreadyTakenCarsAreIgnored) {
    Station s;
    GameObject* first = s.MakeCar();
    EXPECT_TRUE(s.pump->TakeIn(*first));
    EXPECT_FALSE(s.pump->TakeIn(*first)) << "taken in once already";

    GameObject* done = s.MakeCar();
    s.Timer(done)->DealDone = true;
    EXPECT_FALSE(s.pump->TakeIn(*done));
    EXPECT_EQ(s.pump->currentcarin.get(), first);

    GameObject* notACar = s.Obj("Crate");
    EXPECT_FALSE(s.pump->TakeIn(*notACar));
}

// A car driven by the traffic kit into the pump's volume is taken in by the trigger.
TEST(GasStationStopTest, CarDrivingIntoThePumpVolumeIsTakenIn) {
    Station s;
    // The fixture's pump has no collider. This box reaches from z = -11 to -9 once the pump is
    // moved, across the car's way from z = 10 towards -40.
    auto* box = s.pump->gameObject().AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3(4, 3, 2);
    s.pump->transform().SetPosition(Vec3(0, 0, -10));

    GameObject* road = s.Obj("Road");
    auto* path = road->AddComponent<kits::WaypointPath>();
    s.Obj("A", road)->transform().SetPosition(Vec3(0, 0, 0));
    s.Obj("B", road)->transform().SetPosition(Vec3(0, 0, -40));
    GameObject* car = s.MakeCar(Vec3(0, 0, 10));
    car->GetComponent<kits::PathFollower>()->path = path;

    s.world.StepSeconds(6);
    EXPECT_EQ(s.pump->currentcarin.get(), car);
    float z = car->transform().position().z;
    s.world.StepSeconds(2);
    EXPECT_NEAR(car->transform().position().z, z, 0.5f) << "held at the pump";
}

}  // namespace
