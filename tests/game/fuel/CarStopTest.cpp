#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/fuel/CarStop.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// The lane barrier is up exactly while a car's rear is inside the sensing volume.
TEST(CarStopTest, BarrierIsUpWhileACarsRearIsInTheLaneVolume) {
    engine::World world;
    GameObject* lane = world.CreateGameObject("Lane");
    auto* box = lane->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3(4, 3, 4);
    auto* stop = lane->AddComponent<roadside::CarStop>();
    stop->Collider = world.CreateGameObject("Barrier");
    stop->Collider->SetActive(false);

    GameObject* car = world.CreateGameObject("Car");
    car->transform().SetPosition(Vec3(0, 0, 20));
    car->AddComponent<engine::Rigidbody>()->isKinematic = true;
    car->AddComponent<engine::BoxCollider>()->size = Vec3(2, 1.5f, 4);
    GameObject* rear = world.CreateGameObject("Rear", &car->transform());
    rear->tag = "CarBack";
    rear->transform().SetLocalPosition(Vec3(0, 0, 2));
    rear->AddComponent<engine::BoxCollider>()->size = Vec3(2, 1, 0.5f);

    // The car's body alone (its rear still outside) raises nothing.
    car->transform().SetPosition(Vec3(0, 0, 3.5f));  // its nose in the volume
    world.StepFrames(3);
    EXPECT_FALSE(stop->Collider->activeSelf());

    car->transform().SetPosition(Vec3(0, 0, -2));  // rear at z = 0, inside
    world.StepFrames(3);
    EXPECT_TRUE(stop->Collider->activeSelf());
    stop->Collider->SetActive(false);  // lowered by something else while the car still waits
    world.StepFrames(3);
    EXPECT_TRUE(stop->Collider->activeSelf()) << "raised again while the rear stays inside";

    car->transform().SetPosition(Vec3(0, 0, -20));
    world.StepFrames(3);
    EXPECT_FALSE(stop->Collider->activeSelf());
}

}  // namespace
