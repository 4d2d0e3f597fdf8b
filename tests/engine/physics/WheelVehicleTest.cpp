#include <gtest/gtest.h>

#include "tests/kits/cardriver/CarRig.h"

namespace {

using namespace cardriver_test;

engine::WheelVehicle* WheelsOf(GameObject* car) {
    return car->GetComponent<engine::WheelVehicle>();
}

TEST(WheelVehicleTest, TheCarRestsOnItsSpringsWithTheBodyClearOfTheGround) {
    Yard y;
    GameObject* car = y.Car("Car", Vec3(0, 0.5f, 0));
    y.Seconds(3);
    EXPECT_EQ(WheelsOf(car)->WheelsOnGround(), 4);
    // Wheels hang 0.55 - 0.3 - 0.34 below the origin at rest length; the springs give a little.
    const float y0 = car->transform().position().y;
    EXPECT_GT(y0, 0.0f);
    EXPECT_LT(y0, 0.3f);
    EXPECT_LT(Speed(car), 0.3f);
}

TEST(WheelVehicleTest, ThrottleBrakeAndSteeringActAlongTheCarsOwnAxes) {
    struct Case {
        const char* name;
        float yaw, steer;
        float expectSide;  // sign of the sideways drift in the car's own frame (+ right)
    };
    const Case cases[] = {{"straight", 0, 0, 0}, {"right", 0, 1, 1}, {"left", 90, -1, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Yard y;
        GameObject* car = y.Car("Car", Vec3(0, 0.3f, 0), k.yaw);
        y.Seconds(1);
        const Vec3 start = car->transform().position();
        const engine::Quat facing = car->transform().rotation();
        WheelsOf(car)->Move(k.steer * 0.5f, 1, 0, 0);
        y.Seconds(3);
        const Vec3 moved = glm::inverse(facing) * (car->transform().position() - start);
        EXPECT_LT(moved.z, -5.0f);  // forward is -Z
        EXPECT_GT(WheelsOf(car)->ForwardSpeed(), 3.0f);
        if (k.expectSide == 0)
            EXPECT_NEAR(moved.x, 0, 0.2f);
        else
            EXPECT_GT(moved.x * k.expectSide, 1.0f);

        // Full brake stops it, and holding the foot brake then backs it up.
        WheelsOf(car)->Move(0, 0, -1, 0);
        y.Seconds(3);
        EXPECT_LT(std::abs(WheelsOf(car)->ForwardSpeed()), 1.0f);
        WheelsOf(car)->Move(0, 0, -1, 0);
        y.Seconds(2);
        WheelsOf(car)->Move(0, 0, -1, 0);
        y.Seconds(1);
        EXPECT_LT(WheelsOf(car)->ForwardSpeed(), -0.5f);
    }
}

TEST(WheelVehicleTest, KinematicStretchesAndNewBodiesAreTakenInStride) {
    Yard y;
    GameObject* car = y.Car("Car", Vec3(0, 0.3f, 0));
    auto* body = car->GetComponent<engine::Rigidbody>();
    y.Seconds(1);
    WheelsOf(car)->Move(0, 1, 0, 0);
    body->isKinematic = true;  // parked by the scene
    y.Seconds(2);
    EXPECT_NEAR(car->transform().position().z, 0, 0.05f);
    EXPECT_EQ(WheelsOf(car)->WheelsOnGround(), 0);
    body->isKinematic = false;  // a fresh chassis body: the wheels bind to it
    y.Seconds(2);
    EXPECT_LT(car->transform().position().z, -2.0f);
    // Removing the vehicle mid-drive leaves a plain body behind.
    engine::Destroy(WheelsOf(car));
    y.Seconds(1);
    EXPECT_EQ(car->GetComponent<engine::WheelVehicle>(), nullptr);
}

TEST(WheelVehicleTest, WheelModelsFollowSuspensionAndSteering) {
    Yard y;
    GameObject* car = y.Car("Car", Vec3(0, 0.3f, 0));
    GameObject* model = y.world.CreateGameObject("WheelFL", &car->transform());
    model->transform().SetLocalRotation(engine::math::Euler(Vec3(0, 0, 90)));
    WheelsOf(car)->wheels[0].visual = &model->transform();
    y.Seconds(1);
    EXPECT_LT(model->transform().localPosition().y, 0.55f);
    WheelsOf(car)->Move(1, 0.3f, 0, 0);
    y.Seconds(0.5f);
    // Turned about the car's up axis, its own rest rotation kept underneath.
    const Vec3 axle = model->transform().localRotation() * Vec3(0, 1, 0);
    EXPECT_GT(std::abs(axle.z), 0.3f);
}

}  // namespace
