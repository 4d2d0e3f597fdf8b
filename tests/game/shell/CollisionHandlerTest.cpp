/*
 * Checks how CollisionHandler reacts to contacts with objects that carry a matching tag: it raises
 * an event and removes either object after a set time. The tests call the enter and exit handlers
 * directly with a contact they make themselves, then step the world past the delays.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "game/shell/CollisionHandler.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::CollisionHandler;

// Fills in only the other object, so no colliders or physics steps are needed.
engine::Collision ContactWith(engine::GameObject* other) {
    engine::Collision c;
    c.gameObject = other;
    return c;
}

TEST(CollisionHandler, RemovesTheObjectsItIsToldToAfterTheirTimes) {
    struct Case {
        bool current, other;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        engine::World world;
        auto* handler = world.CreateGameObject("Wall")->AddComponent<CollisionHandler>();
        handler->comparingTag = {"Ball"};
        handler->isCollisionEnter = true;
        auto& d = handler->collisionEnterDetails;
        d.isCurrentObjectToDestroyOnCollision = c.current;
        d.currentObjectDestroyTime = 1;
        d.isOtherObjectToDestroyOnCollision = c.other;
        d.otherObjectDestroyTime = 2;
        engine::GameObject* ball = world.CreateGameObject("Ball");
        ball->tag = "Ball";
        // These references turn empty once their object is destroyed, so they can be tested
        // afterwards. The raw pointers handler and ball must not be used after the steps below.
        engine::Ref<engine::GameObject> wall(&handler->gameObject()), other(ball);
        handler->OnCollisionEnter(ContactWith(ball));
        world.StepSeconds(1.1f);
        EXPECT_EQ(!wall, c.current);
        EXPECT_TRUE(other);
        // The first check falls at 1.1 seconds, between the two times, and the second at 2.1. When
        // both are removed, the wall goes first and the ball must still follow, so its removal
        // cannot depend on the wall being alive.
        world.StepSeconds(1.0f);
        EXPECT_EQ(!other, c.other);
    }
}

TEST(CollisionHandler, AnOtherObjectGoneDuringTheDelayIsSimplyNotThere) {
    engine::World world;
    auto* handler = world.CreateGameObject("Wall")->AddComponent<CollisionHandler>();
    handler->comparingTag = {"Ball"};
    handler->isCollisionExit = true;
    auto& d = handler->collisionExitDetails;
    d.isDelay = true;
    d.delay = 1;
    d.isOtherObjectToDestroyOnCollision = true;
    int raised = 0;
    d.collisionEvent.AddListener([&] { ++raised; });
    engine::GameObject* ball = world.CreateGameObject("Ball");
    ball->tag = "Ball";
    handler->OnCollisionExit(ContactWith(ball));
    // The ball is destroyed while the one-second delay is running. The event must still be raised
    // once, and the removal of the missing ball must be passed over.
    engine::Destroy(ball);
    world.StepSeconds(1.5f);
    EXPECT_EQ(raised, 1);
}

TEST(CollisionHandler, OtherTagsAndSwitchedOffMomentsAreIgnored) {
    engine::World world;
    auto* handler = world.CreateGameObject("Wall")->AddComponent<CollisionHandler>();
    handler->comparingTag = {"Ball"};
    int raised = 0;
    handler->collisionEnterDetails.collisionEvent.AddListener([&] { ++raised; });
    engine::GameObject* ball = world.CreateGameObject("Ball");
    ball->tag = "Ball";
    // The tag matches here but the enter switch is still off. The second call has the switch on
    // and the wrong tag, so each condition is tested alone.
    handler->OnCollisionEnter(ContactWith(ball));
    handler->isCollisionEnter = true;
    ball->tag = "Stone";
    handler->OnCollisionEnter(ContactWith(ball));
    EXPECT_EQ(raised, 0);
}

}  // namespace
