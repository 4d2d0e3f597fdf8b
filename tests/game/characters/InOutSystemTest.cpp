/*
 * Tests the driver who leaves a customer car at the pump, waits beside it and gets back in. The
 * Car helper builds the car, its door and the driver; tests set checkothercar or call a step
 * directly, then advance the world at 60 frames a second. Animator states, door angle and
 * distances to the seat and the standing point show the progress. Further tests cover pausing,
 * movement and turning speeds, and the call from the car's timer.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/time/Time.h"
#include "game/characters/InOutSystem.h"
#include "game/fuel/CarTimer.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using roadside::InOutSystem;

// A customer car with its driver seated: the door hinge, the seat and the standing point
// beside the door, and the driver with the shipped controller and the primitive rig.
struct Car {
    engine::World world;
    GameObject* car = nullptr;
    GameObject* door = nullptr;
    GameObject* driver = nullptr;
    InOutSystem* io = nullptr;
    engine::Animator* anim = nullptr;
    engine::CapsuleCollider* capsule = nullptr;

    // Negative, while DoorYaw measures an unsigned angle, so an open door reads as 70, that is
    // -OpenYaw.
    static constexpr float OpenYaw = -70.0f;

    // Without the controller `anim` stays null, so State must not be called. Those tests look at
    // the driver's movement and flags alone.
    explicit Car(bool withController = true) {
        car = world.CreateGameObject("CustomerCar");
        door = world.CreateGameObject("DoorLeft", &car->transform());
        door->transform().SetLocalPosition(Vec3(-0.9f, 0.8f, -0.6f));
        GameObject* seat = world.CreateGameObject("SitPoint", &car->transform());
        seat->transform().SetLocalPosition(Vec3(-0.4f, 0.2f, 0.1f));
        GameObject* outside = world.CreateGameObject("CarOuterTransform", &car->transform());
        outside->transform().SetLocalPosition(Vec3(-1.6f, 0, 0.3f));
        outside->transform().SetLocalEulerAngles(Vec3(0, 90, 0));

        driver = world.CreateGameObject("Driver", &car->transform());
        // Set in world space after parenting, so the driver starts exactly at the seat and ToSeat
        // begins at zero.
        driver->transform().SetPosition(seat->transform().position());
        for (const char* limb : {"Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"})
            world.CreateGameObject(limb, &driver->transform());
        capsule = driver->AddComponent<engine::CapsuleCollider>();
        if (withController) {
            anim = driver->AddComponent<engine::Animator>();
            anim->controller = "Driver";
        }
        io = driver->AddComponent<InOutSystem>();
        io->DoorLeft = door;
        io->Rotate = Vec3(0, OpenYaw, 0);
        io->CloseRotate = Vec3(0, 0, 0);
        io->sitPoint = &seat->transform();
        io->CarOuterTransform = &outside->transform();
        // Runs the start-up code, so a test begins with the references resolved and one frame
        // already played.
        world.StepFrames(1);
    }

    // The angle between the door's local rotation and the identity: 0 is shut, and the direction
    // of the swing is lost.
    float DoorYaw() const { return engine::math::Angle(door->transform().localRotation(), Quat(1, 0, 0, 0)); }
    float ToSeat() const { return glm::distance(driver->transform().position(), io->sitPoint->position()); }
    float ToOutside() const {
        return glm::distance(driver->transform().position(), io->CarOuterTransform->position());
    }
    std::string State() const { return anim->GetCurrentStateName(0); }
    // Rounds to the nearest frame, since a float product just under a whole number would otherwise
    // lose one. 1.95 s is 117 frames, 0.1 s is 6.
    void Seconds(float s) { world.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST(InOutSystemTest, WholeCycleAtThePump) {
    Car c;
    ASSERT_TRUE(c.anim->runtimeController());
    ASSERT_EQ(c.io->Anim.get(), c.anim);
    c.io->checkothercar = true;  // the car is held at the pump

    // Seated for two seconds, then "GetOut".
    c.Seconds(1.95f);
    EXPECT_TRUE(c.io->checkupdate);
    EXPECT_EQ(c.State(), "Seated");
    // The two waits bracket the two-second mark: about 1.95 s is still seated, about 2.05 s is
    // already getting out.
    c.Seconds(0.1f);
    EXPECT_EQ(c.State(), "GettingOut");

    // The door swings open, the driver steps out to the standing point and closes the door.
    c.Seconds(1.0f);
    EXPECT_TRUE(c.io->checkopendoor);
    c.Seconds(2.0f);
    EXPECT_EQ(c.State(), "Standing");
    EXPECT_LT(c.ToOutside(), 1e-4f);
    EXPECT_LT(c.DoorYaw(), 0.5f);

    // Waits there while the car is served.
    c.Seconds(10.0f);
    EXPECT_LT(c.ToOutside(), 1e-4f);

    // Service over: the get-in starts on the next frame, seat mode one frame after that.
    c.io->checkothercar = false;
    c.world.StepFrames(1);
    EXPECT_FALSE(c.io->checkupdate);
    EXPECT_TRUE(c.capsule->isTrigger);
    EXPECT_TRUE(c.io->checkopendoor);
    c.world.StepFrames(1);
    EXPECT_FALSE(c.io->checkopendoor);
    EXPECT_EQ(c.State(), "OpeningDoor");  // "OpenCarDoor" fired

    // Door open again (1 s), "GetInCar", seated, door shut behind the driver.
    c.Seconds(1.25f);
    EXPECT_NEAR(c.DoorYaw(), -Car::OpenYaw, 0.5f);
    EXPECT_EQ(c.State(), "GettingIn");
    c.Seconds(3.0f);
    EXPECT_EQ(c.State(), "Seated");
    EXPECT_LT(c.ToSeat(), 1e-4f);
    EXPECT_LT(c.DoorYaw(), 0.5f);
}

// The request is withdrawn after one second, before the two-second wait for "GetOut" has ended.
// The animation still plays through, but the driver's position must not follow it out of the car.
TEST(InOutSystemTest, ServiceEndingBeforeGetOutKeepsTheDriverSeated) {
    Car c;
    c.io->checkothercar = true;
    c.Seconds(1.0f);
    c.io->checkothercar = false;
    c.world.StepFrames(1);
    EXPECT_FALSE(c.io->checkupdate);  // the get-in began on the next frame

    // "GetOut" still comes when the two seconds are up, but the driver stays in the seat.
    c.Seconds(1.1f);
    EXPECT_EQ(c.State(), "GettingOut");
    // Checked on each frame for eight seconds, because a short trip out and back would go
    // unnoticed in a single check at the end.
    for (int i = 0; i < 8 * 60; ++i) {
        c.world.StepFrames(1);
        ASSERT_LT(c.ToSeat(), 1e-4f) << "frame " << i;
    }
    EXPECT_FALSE(c.io->checkopendoor);
    EXPECT_EQ(c.State(), "Seated");
    EXPECT_LT(c.DoorYaw(), 0.5f);
}

// Each row calls one door step with the time scale at 0. Opening runs to its end and sets its
// trigger, while closing does not move at all. The rows with a null trigger skip the trigger
// checks.
TEST(InOutSystemTest, OpeningTweensIgnoreAPauseAndClosingOnesStopWithIt) {
    struct Case {
        const char* name;
        void (InOutSystem::*op)();
        float startYaw;
        float endYaw;
        float seconds;
        bool movesWhilePaused;
        const char* trigger;
    };
    const Case cases[] = {
        {"DoorOpen", &InOutSystem::DoorOpen, 0, Car::OpenYaw, 0.8f, true, "DoorClose"},
        {"DoorOpenAgain", &InOutSystem::DoorOpenAgain, 0, Car::OpenYaw, 1.0f, true, "GetInCar"},
        {"CloseDoor", &InOutSystem::CloseDoor, Car::OpenYaw, 0, 0.8f, false, nullptr},
        {"DoorCloseAgain", &InOutSystem::DoorCloseAgain, Car::OpenYaw, 0, 1.0f, false, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Car c;
        // The door is put at the pose its step starts from, so the closing rows begin with it
        // open.
        c.door->transform().SetLocalEulerAngles(Vec3(0, k.startYaw, 0));
        c.world.time().SetScale(0);
        (c.io->*k.op)();
        // Stops 0.1 s before the step's duration and then runs 0.15 s more, so the trigger has to
        // appear around the end. For 0.8 s that means checks after 42 and 51 frames.
        c.Seconds(k.seconds - 0.1f);
        if (k.trigger) {
            EXPECT_FALSE(c.anim->GetTrigger(k.trigger));
        }
        c.Seconds(0.15f);
        // This is the angle left to the target pose. It is about 0 for a finished opening and the
        // full 70 for a closing that never moved.
        const float yaw = engine::math::Angle(c.door->transform().localRotation(),
                                              engine::math::Euler(Vec3(0, k.endYaw, 0)));
        if (k.movesWhilePaused) {
            EXPECT_LT(yaw, 0.01f);
        } else {
            EXPECT_NEAR(yaw, std::abs(k.endYaw - k.startYaw), 0.01f);
        }
        // The controller stands still while paused, so a trigger waits there to be seen.
        if (k.trigger) {
            EXPECT_TRUE(c.anim->GetTrigger(k.trigger));
        }
        EXPECT_EQ(c.State(), "Seated");
    }
}

// The door opens in real time and can finish while the game is paused, but the driver's animation
// cannot advance then. The flag checkopendoor must stay false until time runs again, and the exit
// must then complete normally.
TEST(InOutSystemTest, DoorFinishingDuringAPauseStillLetsTheDriverOut) {
    Car c;
    c.io->checkothercar = true;
    c.Seconds(2.1f);
    ASSERT_EQ(c.State(), "GettingOut");
    c.Seconds(0.1f);  // DoorOpen has been called; the player pauses before the driver steps out
    c.world.time().SetScale(0);
    c.Seconds(2.0f);
    EXPECT_FALSE(c.io->checkopendoor);
    c.world.time().SetScale(1);
    c.Seconds(3.0f);
    EXPECT_TRUE(c.io->checkopendoor);
    EXPECT_EQ(c.State(), "Standing");
    EXPECT_LT(c.ToOutside(), 1e-4f);
}

// The frame counts follow from distance over speed: 0.5 / 1 is half a second or 30 frames, and 6 /
// 3 is two seconds or 120 frames.
TEST(InOutSystemTest, HoldsReachTheirPointWithoutOvershooting) {
    struct Case {
        const char* name;
        bool outside;
        float distance;
        int frames;  // at 60 frames a second
    };
    const Case cases[] = {
        {"seat, 0.5 units at 1 unit/s", false, 0.5f, 30},
        {"standing point, 6 units at 3 units/s", true, 6.0f, 120},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Car c(false);
        // This flag picks the point the driver is held at: the standing point when true, the seat
        // when false.
        c.io->checkopendoor = k.outside;
        const engine::Transform& goal = k.outside ? *c.io->CarOuterTransform : *c.io->sitPoint;
        const Vec3 away(0, 0, 1);
        c.driver->transform().SetPositionAndRotation(goal.position() + away * k.distance, goal.rotation());
        float last = k.distance;
        // The 30 extra frames check that the driver stays at the point after arriving.
        for (int f = 1; f <= k.frames + 30; ++f) {
            c.world.StepFrames(1);
            const Vec3 offset = c.driver->transform().position() - goal.position();
            // Signed distance left along the line of approach. A negative value means the driver
            // went past the point, which a plain length would hide.
            const float along = glm::dot(offset, away);
            ASSERT_GE(along, -1e-5f) << "passed the point at frame " << f;
            ASSERT_LE(along, last + 1e-6f) << "moved back at frame " << f;
            last = along;
            // One frame before arrival a full step should remain, 1/60 or 3/60 of a unit, both
            // above 0.01. Arriving early therefore fails too.
            if (f == k.frames - 1) {
                EXPECT_GT(along, 0.01f);
            }
            if (f == k.frames) {
                EXPECT_LT(glm::length(offset), 1e-4f);
            }
        }
        EXPECT_LT(glm::length(c.driver->transform().position() - goal.position()), 1e-5f);
    }
}

TEST(InOutSystemTest, TurnsTowardTheHeldPointAtMost250DegreesASecond) {
    Car c(false);
    c.io->checkopendoor = true;
    const engine::Transform& goal = *c.io->CarOuterTransform;
    c.driver->transform().SetPositionAndRotation(goal.position(),
                                                 goal.rotation() * engine::math::Euler(Vec3(0, 150, 0)));
    c.Seconds(0.5f);  // 125 degrees of the 150
    EXPECT_NEAR(engine::math::Angle(c.driver->transform().rotation(), goal.rotation()), 25.0f, 0.5f);
    // 0.2 s allows 50 degrees, more than the 25 that remain, so the turn must end on the goal and
    // not swing beyond it.
    c.Seconds(0.2f);
    EXPECT_LT(engine::math::Angle(c.driver->transform().rotation(), goal.rotation()), 0.01f);
}

// With checkothercar never set, calling the two steps by hand must not open the way out or move
// the driver.
TEST(InOutSystemTest, OutingWithoutAServiceRequestLeavesTheDriverSeated) {
    Car c(false);
    c.io->outing();
    c.io->Siting();
    c.Seconds(1.0f);
    EXPECT_FALSE(c.io->checkopendoor);
    EXPECT_FALSE(c.io->checkupdate);
    EXPECT_LT(c.ToSeat(), 1e-4f);
}

// The timer is given just the driver object, and CheckCar must set the request flag on the
// InOutSystem found there.
TEST(InOutSystemTest, TheCarsArrivalAtThePumpCallsTheDriverOut) {
    Car c(false);
    auto* timer = c.car->AddComponent<roadside::CarTimer>();
    timer->driver = c.driver;
    timer->CheckCar();
    EXPECT_TRUE(c.io->checkothercar);
}

}  // namespace
