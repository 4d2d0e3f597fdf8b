/*
 * Checks how long a car waits at the pump, what an unserved customer costs, how the cap and filler
 * neck swap, and how a finished car makes room for the next. Station supplies the world, pump and
 * cars; taking a car in starts its countdown, which ends by running out or when filling begins.
 * The tests step simulated time to either side of a delay and read the outcome from the saved
 * values.
 */
#include <gtest/gtest.h>

#include "StationFixture.h"
#include "game/fuel/CarTimer.h"
#include "kits/traffic/WaypointPath.h"

namespace {

using namespace fueltest;
using roadside::PrefsConstants;

// The bar holds the share of waiting time left: 89/90 after the first counted second, 1 when it is
// reset.
float Fill(roadside::CarTimer* t) {
    return t->FillBar->GetComponent<engine::Image>()->fillAmount;
}

TEST(CarTimerTest, UnservedCustomerGivesUpAfter90SecondsAndCosts3Rp) {
    Station s;
    // Starting at 10 lets the loss of 3 show as 7, and a second penalty would show as 4.
    Store().SetInt(PrefsConstants::Total_RP, 10);
    GameObject* car = s.MakeCar();
    roadside::CarTimer* t = s.Timer(car);
    s.pump->TakeIn(*car);
    EXPECT_TRUE(t->Canvas->activeSelf());
    EXPECT_NEAR(Fill(t), 89.0f / 90.0f, 1e-5) << "the first second is counted at once";

    // Although the first second comes off the bar at once, the customer still waits the full 90 s:
    // nothing has happened at 89.9 s, and the penalty is there at 90.1 s.
    s.world.StepSeconds(89.9f);
    EXPECT_EQ(Stored(PrefsConstants::Total_RP), 10);
    EXPECT_FALSE(t->DealDone);
    EXPECT_TRUE(car->GetComponent<kits::PathFollower>()->hold);

    s.world.StepSeconds(0.2f);
    EXPECT_EQ(Stored(PrefsConstants::Total_RP), 7);
    EXPECT_EQ(Stored(PrefsConstants::Total_Cars_Without_Served), 1);
    EXPECT_TRUE(t->DealDone);
    EXPECT_FALSE(t->Canvas->activeSelf());
    EXPECT_FALSE(car->transform().GetChild(0)->gameObject().activeSelf()) << "filler target hidden";

    // Released 3 s later: the hold after 2 s, the barrier and the body after 3 s.
    s.world.StepSeconds(2.1f);
    EXPECT_FALSE(car->GetComponent<kits::PathFollower>()->hold);
    EXPECT_TRUE(s.pump->StopCollider->activeSelf());
    // The checks above ran about 2.2 s after the customer gave up; this moves to 3.2 s, just past
    // the 3 s step.
    s.world.StepSeconds(1.0f);
    EXPECT_FALSE(s.pump->StopCollider->activeSelf());
    EXPECT_FALSE(car->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(Stored(PrefsConstants::Total_RP), 7) << "one penalty only";
}

TEST(CarTimerTest, DuringTheFirstTaskCarsWaitWithoutLimit) {
    Station s(75, 500, /*firstTaskDone=*/false);
    GameObject* car = s.MakeCar();
    s.pump->TakeIn(*car);
    EXPECT_FALSE(s.Timer(car)->Canvas->activeSelf());
    // More than twice the usual 90 s, so a countdown that was running would have ended.
    s.world.StepSeconds(200);
    EXPECT_FALSE(s.Timer(car)->DealDone);
    EXPECT_EQ(Stored(PrefsConstants::Total_Cars_Without_Served), 0);
    EXPECT_TRUE(car->GetComponent<kits::PathFollower>()->hold);
}

TEST(CarTimerTest, StartingToFillStopsTheCountdownForGood) {
    Station s;
    GameObject* car = s.ArriveCar();
    s.world.StepSeconds(30);
    s.TakeNozzle();
    s.StartFilling(car);
    EXPECT_FALSE(s.Timer(car)->Canvas->activeSelf());
    EXPECT_FLOAT_EQ(Fill(s.Timer(car)), 1.0f);
    // With the 30 s before filling this makes 150 s, well past the 90 s at which a running
    // countdown would charge the player.
    s.world.StepSeconds(120);  // the gauge is never run
    EXPECT_EQ(Stored(PrefsConstants::Total_Cars_Without_Served), 0);
    EXPECT_FALSE(s.Timer(car)->DealDone);
}

TEST(CarTimerTest, GasCapSwapsWithTheFillerNeck) {
    Station s;
    GameObject* car = s.MakeCar();
    // The neck is hidden as the car starts up, so one frame has to pass before it is checked.
    s.world.StepFrames(1);
    roadside::CarTimer* t = s.Timer(car);
    EXPECT_FALSE(t->GasGap->activeSelf()) << "the neck is hidden at start";
    t->manageGasCap(false);
    EXPECT_FALSE(t->GasCap->activeSelf());
    EXPECT_TRUE(t->GasGap->activeSelf());
    t->manageGasCap(true);
    EXPECT_TRUE(t->GasCap->activeSelf());
    EXPECT_FALSE(t->GasGap->activeSelf());
}

// The end of the road frees a place: with the task chain over, the next car comes at once.
TEST(CarTimerTest, EndOfTheRoadDestroysTheCarAndSendsTheNext) {
    Station s;
    Store().SetInt(PrefsConstants::All_Task_Done, 1);
    GameObject* ref = s.Obj("ReferenceCar", nullptr, false);
    ref->transform().SetPosition(Vec3(0, 0, 50));
    auto* spawner = s.Obj("Spawner")->AddComponent<roadside::SpawnCar>();
    spawner->referenceCar = ref->AddComponent<kits::PathFollower>();
    spawner->car = {s.carTemplate};
    spawner->generateCar();
    spawner->generateCar();
    // The third request comes while two cars are on the road and is expected to add nothing.
    spawner->generateCar();
    EXPECT_EQ(spawner->ActiveCrs, 2) << "two cars at a time";

    GameObject* end = s.Obj("End");
    end->tag = "EndPos";
    end->transform().SetPosition(Vec3(0, 0, -100));
    auto* box = end->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3(10, 4, 4);

    auto cars = s.world.FindObjectsOfType<roadside::CarTimer>();
    ASSERT_EQ(cars.size(), 2u);
    // Held by Ref because the object is about to be destroyed; the Ref then tests false, where a
    // plain pointer would dangle.
    engine::Ref<GameObject> leaving = &cars[0]->gameObject();
    leaving->transform().SetPosition(Vec3(0, 0, -100));
    s.world.StepFrames(3);
    EXPECT_FALSE(leaving) << "destroyed at the end of the road";
    // The count is 2 before and after, so it is the emptied Ref together with two live timers that
    // shows a replacement came.
    EXPECT_EQ(spawner->ActiveCrs, 2) << "one gone, one new";
    EXPECT_EQ(s.world.FindObjectsOfType<roadside::CarTimer>().size(), 2u);
}

}  // namespace
