/*
 * Reports colliders to the exit point by hand and checks which object it remembers and when that
 * object is switched off. The vehicle is noted at once, while hiding it waits for world time to
 * pass.
 */
#include <gtest/gtest.h>

#include "DepotFixture.h"
#include "game/fuel/truckpoint.h"

namespace {

using namespace fueltest;

TEST(truckpointTest, AVehicleThatEntersIsHiddenFourSecondsLater) {
    struct Case {
        const char* tag;
        bool hidden;
    } cases[] = {{"Car", true}, {"Untagged", false}};
    for (auto c : cases) {
        Depot d;
        d.dot->GasOrder->SetActive(true);
        d.truck->tag = c.tag;
        d.exitPoint->OnTriggerEnter(*d.truckBody);
        EXPECT_EQ(d.exitPoint->CurrentCar.get(), c.hidden ? d.truck : nullptr);
        d.world.StepSeconds(3.9f);
        EXPECT_TRUE(d.truck->activeSelf());
        // 3.9 s and 4.1 s enclose the four-second delay.
        d.world.StepSeconds(0.2f);
        EXPECT_EQ(d.truck->activeSelf(), !c.hidden) << c.tag;
    }
}

// The whole vehicle goes, also when the collider that entered is one of its parts.
TEST(truckpointTest, APartOfTheVehicleHidesTheWholeVehicle) {
    Depot d;
    d.dot->GasOrder->SetActive(true);
    GameObject* cab = d.Obj("Cab", d.truck);
    auto* part = cab->AddComponent<engine::BoxCollider>();
    // Only the cab's collider is reported, yet the truck above it has to be the one remembered and
    // hidden.
    d.exitPoint->OnTriggerEnter(*part);
    d.world.StepSeconds(4.1f);
    EXPECT_EQ(d.exitPoint->CurrentCar.get(), d.truck);
    EXPECT_FALSE(d.truck->activeSelf());
}

}  // namespace
