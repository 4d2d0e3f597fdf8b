/*
 * Checks what the tanker's arrival at the station sets off: a message at once, then the lever with
 * a second message after a delay. The depot fixture places orders and plays arrivals, and stepping
 * world time brings on the delayed part.
 */
#include <gtest/gtest.h>

#include "DepotFixture.h"
#include "game/fuel/truckstop.h"

namespace {

using namespace fueltest;
using roadside::TankerState;

TEST(truckstopTest, TheTankerIsAnnouncedAndTheLeverComesUpFourSecondsLater) {
    Depot d;
    d.Order(0);
    d.Arrive();
    EXPECT_EQ(d.dot->tankerState, TankerState::AtStation);
    EXPECT_TRUE(d.dot->PatrolText->activeSelf());
    EXPECT_TRUE(d.dot->PatrolObject->activeSelf());
    EXPECT_EQ(d.TextOf(d.dot->PatrolText), "Petrol Arrived");
    d.world.StepSeconds(3.9f);
    EXPECT_FALSE(d.dot->Pipe->activeSelf());
    d.Arrive();  // a second collider of the tanker
    // 4.1 s after the first arrival. The second one, at 3.9 s, has not put the lever off.
    d.world.StepSeconds(0.2f);
    EXPECT_TRUE(d.dot->Pipe->activeSelf());
    EXPECT_EQ(d.TextOf(d.dot->PatrolText), "Turn On Petrol Lever");
    // Runs to 8.1 s, past the 7.9 s at which a wait begun by the second arrival would end.
    d.world.StepSeconds(4);
    EXPECT_EQ(d.TextOf(d.dot->PatrolText), "Turn On Petrol Lever") << "announced once";
}

// Only a car on an order sets it off: no order, or the tanker passing again on its way out.
TEST(truckstopTest, NothingArrivesWithoutATankerOnItsWay) {
    struct Case {
        const char* tag;
        bool ordered;
        bool delivered;
    } cases[] = {{"Untagged", true, false}, {"Car", false, false}, {"Car", true, true}};
    for (auto c : cases) {
        Depot d;
        d.truck->tag = c.tag;
        if (c.ordered) d.Order(0);
        // A complete delivery comes first, so the later arrival meets an order whose tanker has
        // already unloaded.
        if (c.delivered) {
            d.ArriveAndWaitForTheLever();
            d.dot->OnPipeBtnClick();
            d.world.StepSeconds(15.1f);
        }
        d.Arrive();
        d.world.StepSeconds(4.1f);
        EXPECT_FALSE(d.dot->PatrolObject->activeSelf()) << c.tag << c.ordered << c.delivered;
        EXPECT_FALSE(d.dot->Pipe->activeSelf());
    }
}

}  // namespace
