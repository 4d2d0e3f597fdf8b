/*
 * Follows an order from placing it to the moment ordering opens again. The depot fixture supplies
 * the tanker and the station, Deliver plays the stop, the lever and the unloading, and the tests
 * then report the tanker's collider to the end point by hand. Elapsed world time decides the rest.
 */
#include <gtest/gtest.h>

#include "DepotFixture.h"
#include "game/fuel/truckpoint1.h"

namespace {

using namespace fueltest;
using roadside::PrefsConstants;
using roadside::TankerState;

// The lever must have come up before it is clicked, so the wait comes first. The 15.1 s then let
// the unloading finish.
void Deliver(Depot& d) {
    d.ArriveAndWaitForTheLever();
    d.dot->OnPipeBtnClick();
    d.world.StepSeconds(15.1f);
}

TEST(truckpoint1Test, OrderingOpensSevenSecondsAfterTheTankerReachesTheEnd) {
    Depot d(1000);
    d.Order(0);
    Deliver(d);
    d.world.StepSeconds(30);
    EXPECT_FALSE(d.hud->PatrolOrder->interactable) << "not before the tanker is at the end";
    d.endPoint->OnTriggerEnter(*d.truckBody);
    d.world.StepSeconds(6.9f);
    d.endPoint->OnTriggerEnter(*d.truckBody);  // a second collider does not start over
    // An order placed while another is running is refused, so currentorder keeps the first one.
    d.Order(1);
    EXPECT_EQ(d.dot->currentorder, 0);
    EXPECT_FALSE(d.hud->PatrolOrder->interactable);
    EXPECT_TRUE(d.dot->GasOrder->activeSelf());
    // 7.1 s after the first entry. Had the second entry restarted the wait, ordering would open at
    // 13.9 s.
    d.world.StepSeconds(0.2f);
    EXPECT_TRUE(d.hud->PatrolOrder->interactable);
    EXPECT_FALSE(d.dot->GasOrder->activeSelf());
    EXPECT_EQ(d.dot->tankerState, TankerState::NoOrder);
    d.world.StepSeconds(10);
    EXPECT_FALSE(d.dot->GasOrder->activeSelf()) << "ended once";

    d.Order(1);
    EXPECT_TRUE(d.dot->GasOrder->activeSelf());
    EXPECT_EQ(d.dot->currentorder, 1);
}

// Ending waits for the delivery: a tanker still unloading is not sent off, and one that never
// stopped ends its order with nothing delivered and nothing charged.
TEST(truckpoint1Test, TheEndWaitsForTheDelivery) {
    struct Case {
        bool stopped;
        bool ends;
    } cases[] = {{true, false}, {false, true}};
    for (auto c : cases) {
        Depot d(1000);
        d.Order(0);
        if (c.stopped) d.ArriveAndWaitForTheLever();
        d.endPoint->OnTriggerEnter(*d.truckBody);
        d.world.StepSeconds(7.1f);
        EXPECT_EQ(d.hud->PatrolOrder->interactable, c.ends) << c.stopped;
        EXPECT_EQ(d.dot->GasOrder->activeSelf(), !c.ends);
        // In the stopped row the lever is not pulled, so the coins stay at 1000 there too.
        d.world.StepSeconds(20);
        EXPECT_FALSE(d.dot->TruckColider->activeSelf() && c.ends) << "no stop objects for an ended order";
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 1000);
    }
}

}  // namespace
