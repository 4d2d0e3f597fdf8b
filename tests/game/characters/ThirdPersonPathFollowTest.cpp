/*
 * Walks a character over a flat navigation surface with ThirdPersonPathFollow and checks its
 * speed, animation value, stopping distance and final turn. Forecourt builds the world, and a test
 * then calls moveToTarget, steps frames and reads the agent, animator and body. A walk ends by
 * coming within reach of the target or through reachedTarget, and both are expected to leave
 * isFollowing false, the agent off and "Forward" at zero. A GameExtrasHandler has to exist before
 * moveToTarget, because its values are checked straight after that call.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/GameExtrasHandler.h"
#include "game/characters/ThirdPersonPathFollow.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using roadside::GameExtrasHandler;
using roadside::ThirdPersonPathFollow;

// Height is dropped, so a difference in y never counts as distance: (0, 0, 0) and (3, 5, 4) are 5
// apart.
float Flat(Vec3 a, Vec3 b) {
    return glm::length(Vec3(a.x - b.x, 0, a.z - b.z));
}

// An open forecourt with a story character standing on it and a place to walk to.
struct Forecourt {
    engine::World world;
    GameObject* character = nullptr;
    GameObject* target = nullptr;
    ThirdPersonPathFollow* follow = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Animator* anim = nullptr;
    engine::Rigidbody* body = nullptr;

    explicit Forecourt(Vec3 from = Vec3(-5, 0, 0), Vec3 to = Vec3(5, 0, 0)) {
        GameObject* ground = world.CreateGameObject("Ground");
        // The slab is one unit thick, so centring it at -0.5 puts its top at y = 0, where the
        // character stands.
        ground->transform().SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<engine::NavMeshSource>()->size = Vec3(40, 1, 40);
        world.CreateGameObject("Navigation")->AddComponent<engine::NavMeshSurface>();

        character = world.CreateGameObject("Mechanic");
        character->transform().SetPosition(from);
        for (const char* limb : {"Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"})
            world.CreateGameObject(limb, &character->transform());
        agent = character->AddComponent<engine::NavMeshAgent>();
        // Starts switched off, so a test that finds it enabled knows that moveToTarget did it.
        agent->SetEnabled(false);
        anim = character->AddComponent<engine::Animator>();
        anim->controller = "Walker";
        body = character->AddComponent<engine::Rigidbody>();
        // Starts kinematic; the walking test expects this to be false once the character is under
        // way.
        body->isKinematic = true;
        body->useGravity = false;  // the fixture's ground is navigation geometry only
        follow = character->AddComponent<ThirdPersonPathFollow>();

        target = world.CreateGameObject("Bench");
        target->transform().SetPosition(to);
        // This frame runs before a test can add a GameExtrasHandler, so the handler's values
        // cannot have been picked up during start-up.
        world.StepFrames(1);
    }

    float Forward() const { return anim->GetFloat("Forward"); }
    Vec3 Position() const { return character->transform().position(); }
};

TEST(ThirdPersonPathFollowTest, WalksWithTheSharedTuningAndStopsAtTheCatchingDistance) {
    struct Case {
        const char* name;
        bool handler;
        float catching, walk, navmesh;  // the handler's values, when there is one
        float speed, stopping, forward;
    };
    // The expected numbers follow from the handler's: speed is 2 x navmesh, stopping is catching -
    // 0.5 and forward is 2 x walk. The last row gives 2 x 1.5 = 3, 3 - 0.5 = 2.5 and 2 x 0.4 =
    // 0.8.
    const Case cases[] = {
        {"stock tuning without a handler", false, 0, 0, 0, 2.0f, 1.5f, 1.0f},
        {"handler with the defaults", true, 2.0f, 0.5f, 1.0f, 2.0f, 1.5f, 1.0f},
        {"handler tuned up", true, 3.0f, 0.4f, 1.5f, 3.0f, 2.5f, 0.8f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Forecourt f;
        if (k.handler) {
            auto* extras = f.world.CreateGameObject("GameExtras")->AddComponent<GameExtrasHandler>();
            extras->catchingDistance = k.catching;
            extras->walkAnimationSpeed = k.walk;
            extras->navmeshSpeed = k.navmesh;
        }
        f.follow->moveToTarget(f.target->transform());
        EXPECT_TRUE(f.follow->isFollowing);
        EXPECT_TRUE(f.agent->enabled());
        EXPECT_FLOAT_EQ(f.agent->speed, k.speed);
        EXPECT_FLOAT_EQ(f.agent->stoppingDistance, k.stopping);
        EXPECT_FLOAT_EQ(f.follow->walkAnimationSpeed, k.forward);

        // Cruising: "Forward" settles on the walking value and the agent keeps its speed.
        f.world.StepSeconds(1.5f);
        EXPECT_FALSE(f.body->isKinematic);
        EXPECT_NEAR(f.Forward(), k.forward, 0.01f);
        const Vec3 before = f.Position();
        // The walk starts 10 units from the target. Even at speed 3 it has covered at most 6 after
        // these 2 s, so it is still outside the catching distance of 3 and has not begun to stop.
        f.world.StepSeconds(0.5f);
        EXPECT_NEAR(Flat(before, f.Position()), k.speed * 0.5f, 0.1f);

        int frames = 0;
        // The limit of 1200 frames, 20 s, turns a walk that gets stuck into a failed assertion
        // instead of an endless loop.
        while (f.follow->isFollowing && frames < 60 * 20) {
            f.world.StepFrames(1);
            ++frames;
        }
        ASSERT_FALSE(f.follow->isFollowing);
        EXPECT_LE(f.follow->currentDistance, f.follow->catchingDistance);
        // At 3 units a second one frame covers 0.05, so arrival is noticed less than 0.1 inside
        // the catching distance.
        EXPECT_GT(f.follow->currentDistance, f.follow->catchingDistance - 0.1f);
        EXPECT_EQ(f.Forward(), 0.0f);
        EXPECT_FALSE(f.agent->enabled());
    }
}

TEST(ThirdPersonPathFollowTest, AlreadyWithinReachArrivesOnTheFirstFrame) {
    // 1.5 units is already inside the stock catching distance of 2, so no walking is needed.
    Forecourt f(Vec3(0, 0, 0), Vec3(1.5f, 0, 0));
    // A leftover walking value, so that the zero expected below shows that arrival clears it.
    f.anim->SetFloat("Forward", 0.7f);
    f.follow->moveToTarget(f.target->transform());
    f.world.StepFrames(1);
    EXPECT_FALSE(f.follow->isFollowing);
    EXPECT_EQ(f.Forward(), 0.0f);
    EXPECT_FALSE(f.agent->enabled());
    EXPECT_NEAR(f.follow->currentDistance, 1.5f, 1e-4f);
}

TEST(ThirdPersonPathFollowTest, ArrivalTurnsOneUprightStepTowardTheTarget) {
    // Facing -Z with the target behind, within reach: one frame's turn at 1 rad/s. A target
    // above the shoulder turns it less about the vertical, and never tips it over.
    struct Case {
        const char* name;
        Vec3 target;
        bool level;
    };
    const Case cases[] = {
        {"level, behind to the right", Vec3(0.6f, 0, 1.2f), true},
        {"above, behind to the right", Vec3(0.6f, 1.2f, 1.2f), false},
    };
    // One frame at 60 a second and 1 rad/s turns 1/60 rad, about 0.95 degrees.
    const float step = glm::degrees(1.0f / 60.0f);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Forecourt f(Vec3(0, 0, 0), k.target);
        f.follow->moveToTarget(f.target->transform());
        f.world.StepFrames(1);
        ASSERT_FALSE(f.follow->isFollowing);
        const engine::Transform& t = f.character->transform();
        // The character starts unrotated, so its angle from the identity is the whole turn made.
        const float turned = engine::math::Angle(t.rotation(), engine::Quat(1, 0, 0, 0));
        if (k.level) {
            EXPECT_NEAR(turned, step, 0.01f);
        } else {
            EXPECT_GT(turned, 0.0f);
            EXPECT_LT(turned, step);
        }
        EXPECT_NEAR(t.up().y, 1.0f, 1e-5f);
        EXPECT_GT(t.forward().x, 0.0f);  // toward the target's side
    }
}

TEST(ThirdPersonPathFollowTest, TargetMovingAfterArrivalIsNotFollowed) {
    Forecourt f(Vec3(-3, 0, 0), Vec3(0, 0, 0));
    f.follow->moveToTarget(f.target->transform());
    for (int i = 0; i < 60 * 10 && f.follow->isFollowing; ++i) f.world.StepFrames(1);
    ASSERT_FALSE(f.follow->isFollowing);
    // Taken after arrival; at walking speed the 3 s below would carry the character about 6 units,
    // far over the tolerance.
    const Vec3 stoppedAt = f.Position();
    f.target->transform().SetPosition(Vec3(8, 0, 0));
    f.world.StepSeconds(3.0f);
    EXPECT_LT(Flat(stoppedAt, f.Position()), 1e-3f);

    // Sent again, it walks on to the new place.
    f.follow->moveToTarget(f.target->transform());
    for (int i = 0; i < 60 * 15 && f.follow->isFollowing; ++i) f.world.StepFrames(1);
    EXPECT_FALSE(f.follow->isFollowing);
    EXPECT_LE(Flat(f.Position(), Vec3(8, 0, 0)), 2.0f);
}

TEST(ThirdPersonPathFollowTest, ReachedTargetStopsTheWalkAtOnce) {
    Forecourt f;
    f.follow->moveToTarget(f.target->transform());
    f.world.StepSeconds(1.0f);
    // Makes sure the walk is really under way, otherwise the zero after reachedTarget would prove
    // nothing.
    ASSERT_GT(f.Forward(), 0.5f);
    f.follow->reachedTarget();
    EXPECT_FALSE(f.follow->isFollowing);
    EXPECT_FALSE(f.agent->enabled());
    EXPECT_EQ(f.Forward(), 0.0f);
    // Measured after the stop, so any speed left in the body or agent would show up as a slide
    // during the next second.
    const Vec3 stoppedAt = f.Position();
    f.world.StepSeconds(1.0f);
    EXPECT_LT(Flat(stoppedAt, f.Position()), 1e-3f);
}

}  // namespace
