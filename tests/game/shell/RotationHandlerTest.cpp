/*
 * Checks that an object turns steadily about its own axes and stops with game time. Each case
 * steps a world for one second and compares the local rotation with the expected angles.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/shell/RotationHandler.h"

namespace {

using roadside::RotationHandler;

TEST(RotationHandler, TurnsAboutItsOwnAxesAtItsSpeed) {
    struct Case {
        // Not normalised: its length multiplies the speed, so {0, 2, 0} at speed 8 turns 16
        // degrees in a second.
        engine::Vec3 axis;
        float speed;
        bool on;
        engine::Vec3 expectDegrees;  // after one second
    } cases[] = {
        {{0, 1, 0}, 8, true, {0, 8, 0}},
        {{0, 2, 0}, 8, true, {0, 16, 0}},
        {{1, 0, 0}, 30, true, {30, 0, 0}},
        {{0, 1, 0}, 8, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::World world;
        // The parent is turned by 90 degrees, so its axes differ from the world's. Turning about
        // the world's X axis would then fail the {1, 0, 0} case.
        engine::GameObject* parent = world.CreateGameObject("Turntable");
        parent->transform().SetLocalEulerAngles({0, 90, 0});
        engine::GameObject* go = world.CreateGameObject("Sign", &parent->transform());
        auto* r = go->AddComponent<RotationHandler>();
        r->rotationAxis = c.axis;
        r->speed = c.speed;
        r->isToRotate = c.on;
        world.StepSeconds(1);
        engine::Quat expect = engine::math::Euler(c.expectDegrees);
        EXPECT_NEAR(engine::math::Angle(go->transform().localRotation(), expect), 0, 0.3f) << c.speed;
    }
}

TEST(RotationHandler, StandsStillWhileTheGameIsStopped) {
    engine::World world;
    auto* r = world.CreateGameObject("Sign")->AddComponent<RotationHandler>();
    // No game time passes at scale 0, so two stepped seconds must leave the identity rotation.
    world.time().SetScale(0);
    world.StepSeconds(2);
    EXPECT_NEAR(engine::math::Angle(r->transform().localRotation(), engine::Quat(1, 0, 0, 0)), 0, 1e-3);
}

}  // namespace
