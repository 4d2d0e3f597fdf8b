#include "tests/game/business/ParkingFixture.h"

namespace {

using namespace parking_test;

TEST(ParkingPointHandlerTest, FreeingABayCountsOneBayFewerNeverBelowNone) {
    struct Case {
        int taken, total, left;
    };
    // With both bays full, one car leaving must leave one bay taken, not none.
    const Case cases[] = {{2, 2, 1}, {1, 2, 0}, {0, 2, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.taken);
        Lot lot;
        lot.world.StepFrames(1);
        lot.bays->ParkingPositions = k.taken;
        lot.bays->TotalParkingPositions = k.total;
        lot.bay->isParking = true;
        lot.bay->IsParkingChange();
        EXPECT_EQ(lot.bays->ParkingPositions, k.left);
        EXPECT_FALSE(lot.bay->isParking);
    }
}

TEST(ParkingPointHandlerTest, TheSceneShowsTheCashPointThenSendsTheCarOnAndFreesTheBay) {
    Lot lot;
    lot.Open(true, false);
    for (int i = 0; i < 60 * 20 && !lot.bay->isParking; ++i) lot.world.StepFrames(1);
    ASSERT_TRUE(lot.bay->isParking);
    GameObject* car = lot.bay->ParkingCar.get();
    GameObject* cash = car->GetComponent<roadside::CarParkingHandler>()->cashpoint.get();
    EXPECT_FALSE(cash->activeSelf());
    lot.bay->ActiveCashPoint();
    EXPECT_TRUE(cash->activeSelf());
    lot.bay->DisActiveCashPoint();
    EXPECT_FALSE(cash->activeSelf());

    auto* ai = car->GetComponent<kits::CarAIDriver>();
    ai->Hold();
    lot.bay->ParkingTimeComplete();
    EXPECT_TRUE(ai->followRoute);
    EXPECT_EQ(lot.bay->ParkingCar.get(), nullptr);
    // With the car forgotten the bay's operations have nothing to act on.
    lot.bay->ActiveCashPoint();
    EXPECT_FALSE(cash->activeSelf());

    // Released (its customer back in), it drives on from the bay to the end.
    car->GetComponent<engine::Rigidbody>()->isKinematic = false;
    for (int i = 0; i < 60 * 20 && !lot.Cars("ParkingCar").empty(); ++i) lot.world.StepFrames(1);
    EXPECT_TRUE(lot.Cars("ParkingCar").empty());
}

TEST(ParkingPointHandlerTest, EachBayTakesOnlyItsOwnKindOfCarAndOneAtATime) {
    Lot lot;
    // The shop car is sent down the restaurant lane: the restaurant bay lets it pass.
    lot.shopCar->GetComponent<roadside::CarParkingHandler>()->WayPoints = {lot.restaurantRoute,
                                                                           lot.restaurantRoute};
    lot.Open(false, true);
    for (int i = 0; i < 60 * 25 && !lot.Cars("ShopParkingCar").empty(); ++i) lot.world.StepFrames(1);
    EXPECT_FALSE(lot.bay->isParking);
    EXPECT_FALSE(lot.shopBay->isParking);
    EXPECT_EQ(lot.bays->ParkingPositions, 0);
    EXPECT_TRUE(lot.Cars("ShopParkingCar").empty()) << "removed at the end of the lane";
}

}  // namespace
