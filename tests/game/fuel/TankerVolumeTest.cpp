/*
 * Runs TankerVolume's two static lookups on a small vehicle: a parent object and a child part that
 * carries the collider. The table varies the two tags and whether the parent has a body.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/fuel/TankerVolume.h"

namespace {

using roadside::TankerVolume;

// A vehicle is tagged "Car" on the collider that touched the volume or on its body.
TEST(TankerVolumeTest, CarsAreKnownByTheColliderOrTheirBody) {
    struct Case {
        const char* bodyTag;
        const char* partTag;
        bool withBody;
        bool car;
    } cases[] = {{"Car", "Untagged", true, true},
                 {"Untagged", "Car", true, true},
                 {"Untagged", "Untagged", true, false},
                 {"Car", "Untagged", false, false}};
    for (auto c : cases) {
        engine::World world;
        engine::GameObject* vehicle = world.CreateGameObject("Vehicle");
        vehicle->tag = c.bodyTag;
        if (c.withBody) vehicle->AddComponent<engine::Rigidbody>()->isKinematic = true;
        engine::GameObject* part = world.CreateGameObject("Part", &vehicle->transform());
        part->tag = c.partTag;
        auto* collider = part->AddComponent<engine::BoxCollider>();
        EXPECT_EQ(TankerVolume::IsCar(*collider), c.car) << c.bodyTag << c.partTag << c.withBody;
        // A collider is joined to its vehicle through the body. Without one the part stands for
        // itself, so the parent's "Car" tag in the last row does not count.
        EXPECT_EQ(&TankerVolume::VehicleOf(*collider), c.withBody ? vehicle : part);
    }
}

}  // namespace
