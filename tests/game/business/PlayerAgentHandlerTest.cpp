/*
 * Runs a customer through a whole visit: handed over, walking to a bench or counter, waiting up to
 * ninety seconds, then returning to its car. The tests steer it only through simulated time and
 * read the flags, the timer and the stored totals. The seat and the walker take turns: a disabled
 * walker together with an enabled seat means the customer is back in the car. Rp is 20 at the
 * start, so 15 means one charge for an unserved customer.
 */
#include "tests/game/business/BusinessFixture.h"

namespace {

using namespace business_test;

TEST(PlayerAgentHandlerTest, RestaurantCustomerWalksToTheBenchSitsAndStartsWaiting) {
    Forecourt f;
    f.HandOver();
    f.Seconds(0.5f);
    EXPECT_TRUE(f.agent->enabled());
    EXPECT_TRUE(f.customer->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(f.Seated());
    ASSERT_TRUE(f.WaitFor([&] { return f.Seated(); }, 15));

    // The agent must let go once the customer is seated, or it would compete with the seated
    // position for the transform.
    EXPECT_FALSE(f.agent->enabled());
    EXPECT_FALSE(f.walker->dealstart);
    EXPECT_TRUE(f.timer->activeSelf());
    EXPECT_TRUE(f.restaurant->CustomerArriveMsg->activeSelf());
    EXPECT_TRUE(f.customer->GetComponent<kits::NavigationMarker>()->enabled());
    EXPECT_TRUE(f.customer->GetComponent<engine::CapsuleCollider>()->isTrigger);
    // Pose and exact position are read one frame after arrival.
    f.world.StepFrames(1);
    EXPECT_TRUE(f.anim->GetBool("Sit"));
    EXPECT_LT(glm::distance(f.customer->transform().position(), f.bench->transform().position()), 1e-4f);
    // The arrival message goes after 4 s; the timer picture empties one 90th a second.
    f.Seconds(4.1f);
    EXPECT_FALSE(f.restaurant->CustomerArriveMsg->activeSelf());
    // The waits add up to 45 s, half of the ninety, so the fill should be 0.5, give or take one
    // step of 1/90.
    f.Seconds(40.9f);
    EXPECT_NEAR(f.timerFill->fillAmount, 45.0f / 90.0f, 1.0f / 90.0f + 1e-4f);
}

TEST(PlayerAgentHandlerTest, UnservedCustomerLeavesAfterNinetySecondsAndGetsBackIntoItsOwnCar) {
    Forecourt f;
    // A second parked car beside the way back: its point must not take this customer in.
    GameObject* otherPos = nullptr;
    f.MakeCar("OtherCar", Vec3(3, 0, 0), otherPos);
    f.HandOver();
    ASSERT_TRUE(f.WaitFor([&] { return f.Seated(); }, 15));
    // The two waits bracket the limit: 89.5 s is still patient, 90.5 s is not.
    f.Seconds(89.5f);
    EXPECT_FALSE(f.walker->timeup);
    f.Seconds(1.0f);
    EXPECT_TRUE(f.walker->timeup);
    EXPECT_TRUE(f.walker->TimeOut);
    // The flag that ends the waiting is also set by a timeout, not only by an order.
    EXPECT_TRUE(f.walker->dealstart);
    EXPECT_FALSE(f.timer->activeSelf());
    EXPECT_EQ(f.Int("Rp"), 15);
    EXPECT_EQ(f.Int("TotalRestaurantCustomersWithoutServed"), 1);
    EXPECT_FALSE(f.anim->GetBool("Sit"));
    EXPECT_TRUE(f.agent->enabled());

    ASSERT_TRUE(f.WaitFor([&] { return !f.walker->enabled(); }, 20));
    EXPECT_LT(glm::distance(f.customer->transform().position(), f.carPos->transform().position()), 1.5f);
    EXPECT_TRUE(f.seat->enabled());
    EXPECT_FALSE(f.seat->checkothercar);
    EXPECT_FALSE(f.agent->enabled());
    // Reset back at the car.
    EXPECT_FALSE(f.walker->TimeOut);
    EXPECT_FALSE(f.walker->isit);
    // A second pass of time costs nothing more.
    f.Seconds(100);
    EXPECT_EQ(f.Int("Rp"), 15);
}

TEST(PlayerAgentHandlerTest, TimingOutBesideTheCarGetsStraightBackIn) {
    Forecourt f;
    // The bench right beside the car.
    f.bench->transform().SetPosition(f.carPos->transform().position() + Vec3(2, 0, 0));
    f.HandOver();
    ASSERT_TRUE(f.WaitFor([&] { return f.Seated(); }, 10));
    f.Seconds(90.5f);
    EXPECT_TRUE(f.walker->timeup);
    EXPECT_FALSE(f.walker->TimeOut);
    EXPECT_FALSE(f.walker->enabled());
    EXPECT_TRUE(f.seat->enabled());
    // Without this the seat logic would keep reading "out" and the car would wait for good.
    EXPECT_FALSE(f.seat->checkothercar);
}

TEST(PlayerAgentHandlerTest, ShopCustomerPausesAtTheRackThenWaitsAtTheCounter) {
    Forecourt f(true);
    f.HandOver();
    ASSERT_TRUE(f.WaitFor([&] { return f.walker->rACKpoS; }, 15));
    EXPECT_FALSE(f.agent->enabled());
    EXPECT_TRUE(f.anim->GetBool("Sit"));
    // The stop at the rack lasts between 1.5 and 2.5 s, and the walk to the counter follows it.
    f.Seconds(1.5f);
    EXPECT_FALSE(f.walker->rackposdone);
    f.Seconds(1.0f);
    EXPECT_TRUE(f.walker->rackposdone);
    ASSERT_TRUE(f.WaitFor([&] { return f.Seated(); }, 15));
    EXPECT_EQ(f.controller->ShopCustomer.get(), f.customer);
    EXPECT_FALSE(f.walker->dealstart);
    f.Seconds(91);
    // The shop keeps its own count of unserved customers, but the charge is the same 5 Rp.
    EXPECT_EQ(f.Int("TotalShopCustomersWithoutServed"), 1);
    EXPECT_EQ(f.Int("Rp"), 15);
}

TEST(PlayerAgentHandlerTest, WithoutABenchInTheSceneTheCustomerGoesBackInsteadOfBlockingTheBay) {
    Forecourt f;
    // Retagged before the handover, so the bench can't be found by its tag when the customer looks
    // for one.
    f.bench->tag = "Untagged";
    f.HandOver();
    f.Seconds(0.2f);
    EXPECT_TRUE(f.walker->timeup);
    // Nobody was kept waiting, so the customer is sent back without the charge and Rp stays at 20.
    EXPECT_EQ(f.Int("Rp"), 20);
}

}  // namespace
