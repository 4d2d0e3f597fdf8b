/*
 * Plays the restaurant deal with a customer who is already seated. The same call,
 * CustomerIntrection, first takes the order and later hands over the food, with PIckUpFood in
 * between. Which of the two it does depends on the customer's dealstart and on FoodBagPick, and a
 * press that fits neither step must leave coins, Rp and the deal count alone.
 */
#include "tests/game/business/BusinessFixture.h"

namespace {

using namespace business_test;

struct Restaurant : Forecourt {
    Restaurant() {
        HandOver();
        // EXPECT is used because GoogleTest's ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(WaitFor([&] { return Seated(); }, 15));
        Aim();
    }
};

TEST(resturentHandlerTest, TakingTheOrderThenHandingOverTheBagPaysOnce) {
    Restaurant r;
    // Taking the order at 1 s left stops the timer for good.
    r.Seconds(88.5f);
    r.restaurant->InteractionBtn->SetActive(true);
    r.restaurant->CustomerIntrection();
    EXPECT_FALSE(r.restaurant->InteractionBtn->activeSelf());
    EXPECT_TRUE(r.walker->dealstart);
    EXPECT_FALSE(r.timer->activeSelf());
    EXPECT_TRUE(r.restaurant->FoodBag->activeSelf());
    EXPECT_TRUE(r.restaurant->FoodBagPickMsg->activeSelf());
    EXPECT_FALSE(r.restaurant->CustomerArriveMsg->activeSelf());
    // Longer than the whole ninety seconds, so a countdown still running would have charged the
    // customer's 5 Rp.
    r.Seconds(120);
    EXPECT_FALSE(r.walker->timeup);
    EXPECT_EQ(r.Int("Rp"), 20);

    r.restaurant->PIckUpFood();
    EXPECT_FALSE(r.restaurant->FoodBag->activeSelf());
    EXPECT_TRUE(r.restaurant->HandFoodBag->activeSelf());
    EXPECT_TRUE(r.restaurant->FoodBagGivingMsg->activeSelf());
    // This flag is what lets the next press complete the deal.
    EXPECT_TRUE(r.restaurant->FoodBagPick);

    r.restaurant->CustomerIntrection();
    EXPECT_FALSE(r.restaurant->FoodBagPick);
    EXPECT_FALSE(r.restaurant->HandFoodBag->activeSelf());
    EXPECT_FALSE(r.restaurant->FoodBagGivingMsg->activeSelf());
    EXPECT_TRUE(r.bag->activeSelf());
    // Here timeup means that the customer is dismissed, not that the wait ran out; it sends a
    // served customer home too.
    EXPECT_TRUE(r.walker->timeup);
    EXPECT_EQ(r.Int("TotalCoins"), 110);
    EXPECT_EQ(r.Int("Rp"), 25);
    EXPECT_EQ(r.Int("RestarauntDeals"), 1);
    // The button pressed again (a double tap) pays nothing more.
    r.restaurant->CustomerIntrection();
    EXPECT_EQ(r.Int("TotalCoins"), 110);
    // The customer carries the bag back to its car.
    ASSERT_TRUE(r.WaitFor([&] { return !r.walker->enabled(); }, 20));
    EXPECT_TRUE(r.seat->enabled());
}

TEST(resturentHandlerTest, AButtonLeftOnScreenPaysNothingWithoutTheBagOrAfterTheCustomerLeft) {
    struct Case {
        const char* name;
        bool orderTaken;
        float waitSeconds;
    };
    const Case cases[] = {
        {"order taken, no bag in hand", true, 0},
        {"customer timed out, then the stale button", false, 91},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Restaurant r;
        if (k.orderTaken) r.restaurant->CustomerIntrection();
        r.Seconds(k.waitSeconds);
        // Read after the wait, because the timeout itself takes 5 Rp. The press is compared with
        // 15 in that case and with 20 in the other.
        const int rp = r.Int("Rp");
        r.restaurant->CustomerIntrection();
        EXPECT_EQ(r.Int("TotalCoins"), 100);
        EXPECT_EQ(r.Int("Rp"), rp);
        EXPECT_EQ(r.Int("RestarauntDeals"), 0);
        EXPECT_FALSE(r.bag->activeSelf());
    }
}

TEST(resturentHandlerTest, NoAimedCustomerDoesNothing) {
    Restaurant r;
    // Nobody is aimed at, so the press must return before it touches the order or the bag.
    r.controller->resurentCustomer = nullptr;
    r.restaurant->CustomerIntrection();
    EXPECT_FALSE(r.walker->dealstart);
    EXPECT_FALSE(r.restaurant->FoodBag->activeSelf());
}

}  // namespace
