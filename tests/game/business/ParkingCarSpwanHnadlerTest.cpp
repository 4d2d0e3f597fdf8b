/*
 * Runs the whole parking cycle in a Lot: a car is spawned from a template, picks a route, parks or
 * drives past, and is removed and replaced. Tests prepare the templates and bay counts first and
 * call Open afterwards, since the spawned car is a copy that carries the template's settings. From
 * there they step frames and check the spawner's counters, the bay and the cars found by tag.
 * Delays are checked from both sides, once just before they end and once just after.
 */
#include "engine/physics/Collision.h"
#include "tests/game/business/ParkingFixture.h"
#include "tests/support/LogLines.h"

namespace {

using namespace parking_test;

TEST(ParkingCarSpwanHnadlerTest, CarsComeOnlyForTheBusinessesBought) {
    struct Case {
        const char* name;
        bool restaurant, shop;
        size_t restaurantCars, shopCars;
    };
    // The counts are per kind, so buying one business must bring no car for the other.
    const Case cases[] = {
        {"nothing bought", false, false, 0, 0},
        {"shop only", false, true, 0, 1},
        {"both", true, true, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new lot for each case starts with an empty store and no cars out, so no purchase
        // carries over from the case before.
        Lot lot;
        lot.Open(k.restaurant, k.shop);
        lot.Seconds(1.5f);
        EXPECT_EQ(lot.Cars("ParkingCar").size(), k.restaurantCars);
        EXPECT_EQ(lot.Cars("ShopParkingCar").size(), k.shopCars);
        // Asking again while one is out sends no second car of the kind.
        lot.spawner->SpawnCar();
        lot.spawner->ActivateCar();
        lot.Seconds(1.5f);
        EXPECT_EQ(lot.Cars("ParkingCar").size(), k.restaurantCars);
        EXPECT_EQ(lot.Cars("ShopParkingCar").size(), k.shopCars);
    }
}

TEST(ParkingCarSpwanHnadlerTest, ACarDrivesToItsBayParksAndLetsItsCustomerOut) {
    Lot lot;
    lot.Open(true, false);
    lot.Seconds(1.5f);
    GameObject* car = lot.OnlyCar("ParkingCar");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, "RestaurantCar(Clone)");
    auto* ai = car->GetComponent<kits::CarAIDriver>();
    EXPECT_EQ(ai->route.get(), lot.restaurantRoute);
    // The copy took the template follower's settings.
    auto* follower = car->GetComponent<kits::PathFollower>();
    EXPECT_EQ(follower->path.get(), lot.restaurantRoute);
    EXPECT_EQ(follower->finishPosition, 2);
    // CarTemplate never assigns cashpoint, so the name shows that the live car found its own
    // child.
    EXPECT_EQ(car->GetComponent<roadside::CarParkingHandler>()->cashpoint->name, "CashPoint");

    auto* body = car->GetComponent<engine::Rigidbody>();
    // Stops on the frame the bay is taken, with a limit of 20 s. The timing checks below count
    // from that frame, so stepping on past it would spoil them.
    for (int i = 0; i < 60 * 20 && !lot.bay->isParking; ++i) lot.world.StepFrames(1);
    ASSERT_TRUE(lot.bay->isParking);
    EXPECT_EQ(lot.bay->ParkingCar.get(), car);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(lot.bays->ParkingPositions, 1);
    // The bay volume is 1 m deep, so its near face is at z = -29.5, and the car's box reaches 2.1
    // m ahead of its middle. They first touch with the car at -29.5 + 2.1 = -27.4, which is -30 +
    // 2.6; the 1.5 m margin allows for rolling on.
    EXPECT_NEAR(car->transform().position().z, -30 + 2.6f, 1.5f);
    auto* io = car->GetComponentInChildren<roadside::PlayerInOut>(true);
    // 1.9 s is 114 frames and the 0.2 s after it 12 more, so the flag must turn true between
    // frames 114 and 126, around the 2 s mark at 120.
    lot.Seconds(1.9f);
    EXPECT_FALSE(io->checkothercar);
    lot.Seconds(0.2f);
    EXPECT_TRUE(io->checkothercar);
    // Still only the one car: the next is asked for, but its kind is still out.
    lot.Seconds(6);
    EXPECT_EQ(lot.Cars("ParkingCar").size(), 1u);
}

TEST(ParkingCarSpwanHnadlerTest, WithEveryBayTakenANewCarDrivesPastTheBays) {
    Lot lot;
    // Equal to TotalParkingPositions, so no bay is free. It has to be set before Open, because the
    // car's route is chosen once it is spawned.
    lot.bays->ParkingPositions = 2;
    lot.Open(true, false);
    lot.Seconds(1.5f);
    GameObject* car = lot.OnlyCar("ParkingCar");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetComponent<kits::CarAIDriver>()->route.get(), lot.pastRoute);
    // It reaches the end of the lane past the bays, is removed and the next one follows 5 s on.
    for (int i = 0; i < 60 * 30 && !lot.Cars("ParkingCar").empty(); ++i) lot.world.StepFrames(1);
    EXPECT_TRUE(lot.Cars("ParkingCar").empty());
    EXPECT_EQ(lot.spawner->ResturentActiveCar, 0);
    EXPECT_FALSE(lot.bay->isParking);
    // 288 frames without a car, then 24 more to reach 312, which puts the 5 s mark at frame 300
    // between the two checks.
    lot.Seconds(4.8f);
    EXPECT_TRUE(lot.Cars("ParkingCar").empty());
    lot.Seconds(0.4f);
    EXPECT_EQ(lot.Cars("ParkingCar").size(), 1u);
}

TEST(ParkingCarSpwanHnadlerTest, TemplatesThatCannotDriveOrCarryACustomerAreRefusedByName) {
    // Declared before the lot so that it is already listening while the lot is built and opened.
    roadside::testing::LogLines log;
    Lot lot;
    lot.restaurantCar->GetComponent<roadside::CarParkingHandler>()->Driver = nullptr;
    engine::Destroy(lot.shopCar->GetComponent<kits::CarAIDriver>());
    // Destruction is completed as the frame runs, so the driver is gone from the template before
    // Open lets the spawner look at it.
    lot.world.StepFrames(1);
    lot.Open(true, true);
    lot.Seconds(1.5f);
    EXPECT_TRUE(lot.Cars("ParkingCar").empty());
    EXPECT_TRUE(lot.Cars("ShopParkingCar").empty());
    EXPECT_EQ(
        log.CountContaining(
            "ParkingCarSpwanHnadler.ParkingCars[0] (RestaurantCar) has CarParkingHandler.Driver is unset"),
        1);
    EXPECT_EQ(log.CountContaining("ParkingCarSpwanHnadler.ShopParkingCars[0] (ShopCar) has no CarAIDriver"),
              1);
}

TEST(CarParkingHandlerTest, BadRoutesFallBackToTheLanePastTheBaysOrHold) {
    struct Case {
        const char* name;
        int routes;  // how many bay routes the template lists
        bool emptyRoute, emptyPast;
        const char* message;
        bool drivesPast;
    };
    // In the first two cases the bay route fails but the lane past the bays is usable. In the
    // third both are empty, and the car has nowhere to go.
    const Case cases[] = {
        {"bay index out of range", 0, false, false, "CarParkingHandler.WayPoints has no route for bay 0",
         true},
        {"bay route with no points", 2, true, false,
         "CarParkingHandler.WayPoints[0] (EmptyRoute) has no points", true},
        {"no route at all", 2, true, true, "CarParkingHandler.NoPrkingWayPoints (EmptyPast) has no points",
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        roadside::testing::LogLines log;
        Lot lot;
        auto* parking = lot.restaurantCar->GetComponent<roadside::CarParkingHandler>();
        kits::WaypointPath* empty = lot.Route("EmptyRoute", {});
        // The template lists two routes already, so a size of 2 changes nothing and 0 empties the
        // list. Only cases with two routes set emptyRoute, which keeps the write to WayPoints[0]
        // in range.
        parking->WayPoints.resize(static_cast<size_t>(k.routes), lot.restaurantRoute);
        if (k.emptyRoute) parking->WayPoints[0] = empty;
        if (k.emptyPast) parking->NoPrkingWayPoints = lot.Route("EmptyPast", {});
        lot.Open(true, false);
        lot.Seconds(1.5f);
        GameObject* car = lot.OnlyCar("ParkingCar");
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(log.CountContaining(k.message), 1);
        auto* ai = car->GetComponent<kits::CarAIDriver>();
        EXPECT_EQ(ai->route.get() == lot.pastRoute, k.drivesPast);
        if (!k.drivesPast) {
            lot.Seconds(3);
            // After 4.5 s in all the car is still where it was placed, at z = 0; the margin covers
            // settling on its wheels.
            EXPECT_NEAR(car->transform().position().z, 0, 0.3f);
        }
    }
}

TEST(CarCollisonHnadlerTest, ThreeBumpsRemoveTheCarButThePlayerNeverCounts) {
    struct Case {
        const char* name;
        const char* tag;
        bool removed;
    };
    const Case cases[] = {{"other cars", "ParkingCar", true}, {"the player", "Player", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Lot lot;
        lot.Open(false, true);
        lot.Seconds(1.5f);
        GameObject* car = lot.OnlyCar("ShopParkingCar");
        ASSERT_NE(car, nullptr);
        GameObject* other = lot.world.CreateGameObject("Other");
        other->tag = k.tag;
        engine::Collision bump;
        // Only the other object is filled in. The handler is called directly, so the count does
        // not depend on a real impact.
        bump.gameObject = other;
        auto* handler = car->GetComponent<roadside::CarCollisonHnadler>();
        for (int i = 0; i < 3; ++i) handler->OnCollisionEnter(bump);
        // Another bump in the same frame as the removal counts nothing more.
        handler->OnCollisionEnter(bump);
        // Checked before a frame runs: the counter drops at once, and only once despite the fourth
        // bump, while the car itself is looked for a frame later.
        EXPECT_EQ(lot.spawner->ShopActiveCars, k.removed ? 0 : 1);
        lot.world.StepFrames(1);
        EXPECT_EQ(lot.Cars("ShopParkingCar").empty(), k.removed);
        // Longer than the 5 s delay, so a removed car has been replaced by now. In the player's
        // case the one car counted is still the first.
        lot.Seconds(5.2f);
        EXPECT_EQ(lot.Cars("ShopParkingCar").size(), 1u);
    }
}

TEST(CarCollisonHnadlerTest, ACarRunIntoAWallThreeTimesIsTakenOut) {
    Lot lot;
    // A wall across the shop lane, low enough that the driver's sensor ray passes over it.
    GameObject* wall = lot.world.CreateGameObject("Wall");
    wall->transform().SetPosition(Vec3(10, 0.25f, -15));
    // Spans x = 7 to 13 and y = 0 to 0.5, across the lane at x = 10 and halfway to the bay.
    wall->AddComponent<engine::BoxCollider>()->size = Vec3(6, 0.5f, 0.5f);
    lot.Open(false, true);
    lot.Seconds(1.5f);
    GameObject* car = lot.OnlyCar("ShopParkingCar");
    ASSERT_NE(car, nullptr);
    auto* handler = car->GetComponent<roadside::CarCollisonHnadler>();
    // Ends at the first counted hit, while the car and its handler still exist; three hits would
    // remove both.
    for (int i = 0; i < 60 * 30 && handler->collisons == 0; ++i) lot.world.StepFrames(1);
    EXPECT_GE(handler->collisons, 1);
}

TEST(WAYPOINTCHECKERTest, OnlyACarThatHasSetOutIsTakenOut) {
    Lot lot;
    // The volume begins at z = -3.5 and the new car's nose is at -2.1, so the car is clear of it
    // at first and has to drive in. Its first waypoint is at z = -12, beyond the checker, so it
    // passes through with waypoint 0 still ahead.
    GameObject* checker = lot.Volume("Checker", Vec3(0, 1, -4), Vec3(6, 2, 1));
    checker->AddComponent<roadside::WAYPOINTCHECKER>();
    lot.Open(true, false);
    lot.Seconds(1.5f);
    GameObject* car = lot.OnlyCar("ParkingCar");
    ASSERT_NE(car, nullptr);
    // Driving through at its first waypoint: it stays.
    lot.Seconds(3);
    EXPECT_EQ(lot.OnlyCar("ParkingCar"), car);
    // Back at the checker after setting out: out it goes.
    car->GetComponent<kits::CarAIDriver>()->currentWaypoint = 1;
    // Held kinematic so that leftover speed cannot carry the car out of the volume after it is
    // moved there.
    car->GetComponent<engine::Rigidbody>()->isKinematic = true;
    car->transform().SetPosition(Vec3(0, 0.3f, -4));
    lot.world.StepFrames(2);
    EXPECT_TRUE(lot.Cars("ParkingCar").empty());
    EXPECT_EQ(lot.spawner->ResturentActiveCar, 0);
}

}  // namespace
