/*
 * Exercises step sequences on an NPC: each step sets the animator's parameters and fires its own
 * listeners. The sequence starts by itself after a delay or through a call from the scene, and
 * further calls move it on one step until it ends. Two more tests look at the animator's side,
 * where a character is held in its step's state and a random idle is chosen on entry.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/characters/AnimationSequenceDefiner.h"
#include "game/characters/PlayerAnimationAndPositionHandler.h"
#include "tests/support/LogLines.h"

namespace {

using roadside::Animation_Type;
using roadside::AnimationSequenceDefiner;

// The listeners capture this object's address, so an Owner must stay where it was built and not be
// copied or moved.
struct Owner {
    roadside::testing::LogLines log;
    engine::World world;
    engine::GameObject* npc = nullptr;
    engine::Animator* anim = nullptr;
    AnimationSequenceDefiner* seq = nullptr;
    std::vector<int> fired;

    explicit Owner(bool playOnAwake, float delay = 0) {
        world.CreateGameObject("AvatarHandler")->AddComponent<roadside::PlayerAnimationAndPositionHandler>();
        npc = world.CreateGameObject("Owner");
        // The NPC stays inactive until the animator, settings and steps are complete, since
        // activation may already start the sequence.
        npc->SetActive(false);
        for (const char* limb : {"Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"})
            world.CreateGameObject(limb, &npc->transform());
        anim = npc->AddComponent<engine::Animator>();
        anim->controller = "Npc";
        seq = npc->AddComponent<AnimationSequenceDefiner>();
        seq->isPlayOnAwake = playOnAwake;
        seq->timeToStartAnim = delay;
        const Animation_Type types[] = {Animation_Type::Walking, Animation_Type::None,
                                        Animation_Type::Walking};
        const bool exits[] = {false, true, false};
        for (int i = 0; i < 3; ++i) {
            roadside::AnimationTypes s;
            s.animation_Type = types[i];
            s.canExit = exits[i];
            // The index is captured by value, so fired records which steps ran and in what order.
            s.onReachIndexEvent.AddListener([this, i] { fired.push_back(i); });
            seq->animationTypes.push_back(std::move(s));
        }
        npc->SetActive(true);
    }
};

TEST(AnimationSequenceDefiner, StartsAfterItsDelayAndEveryStepFiresItsList) {
    Owner o(true, 0.5f);
    EXPECT_EQ(o.seq->animInteger, "AnimInt");
    EXPECT_EQ(o.seq->sittingBool, "IsSitting");
    // The delay is 0.5 s: nothing at 0.45 s, started by 0.55 s.
    o.world.StepSeconds(0.45f);
    EXPECT_FALSE(o.seq->isAnimStarted);
    o.world.StepSeconds(0.1f);
    EXPECT_TRUE(o.seq->isAnimStarted);
    EXPECT_EQ(o.anim->GetInteger("AnimInt"), 1);
    EXPECT_FALSE(o.anim->GetBool("canExit"));
    // getNextAnim returns the animator integer of the step it enters. After the first Walking come
    // None (0), Walking (1), and then 0 again because no steps are left. Zero alone does not tell
    // a None step from the end; isAnimStarted does.
    EXPECT_EQ(o.seq->getNextAnim(), 0);
    EXPECT_TRUE(o.anim->GetBool("canExit"));
    EXPECT_EQ(o.seq->getNextAnim(), 1);
    EXPECT_EQ(o.seq->getNextAnim(), 0);
    EXPECT_FALSE(o.seq->isAnimStarted);
    // Three entries for four advances: running off the end fires nothing.
    EXPECT_EQ(o.fired, (std::vector<int>{0, 1, 2}));

    // Enabled again, it starts over from the first step.
    o.seq->SetEnabled(false);
    o.seq->SetEnabled(true);
    // No time has passed since enabling, so the delayed start has not yet moved the index.
    EXPECT_EQ(o.seq->currentAnimationTypeIndex, 0);
}

TEST(AnimationSequenceDefiner, WithoutPlayOnAwakeItWaitsForAStartFromTheScene) {
    Owner o(false);
    o.world.StepSeconds(1);
    EXPECT_FALSE(o.seq->isAnimStarted);
    EXPECT_TRUE(o.fired.empty());
    EXPECT_TRUE(o.seq->CallOp("startAnimation"));
    EXPECT_EQ(o.fired, (std::vector<int>{0}));
    // The argument is a delay in seconds. A second start goes on with step 1 and does not repeat
    // step 0, as fired shows.
    EXPECT_TRUE(o.seq->CallOp("startAnimation", 0.5f));
    o.world.StepSeconds(0.6f);
    EXPECT_EQ(o.fired, (std::vector<int>{0, 1}));
}

TEST(LeaveStateOfAnimation, ACharacterMayLeaveItsStepOnlyOnceTheIntegerMovesOn) {
    Owner o(false);
    o.seq->startAnimation();  // walking
    // The frames give the state machine time to make the transition before its state is read.
    o.world.StepFrames(3);
    EXPECT_EQ(o.anim->GetCurrentStateName(0), "Walking");
    EXPECT_FALSE(o.anim->GetBool("CanExit"));
    o.seq->startAnimation();  // standing, free to leave
    o.world.StepFrames(3);
    EXPECT_TRUE(o.anim->GetBool("CanExit"));
    EXPECT_EQ(o.anim->GetCurrentStateName(0), "Idle");
}

TEST(RandomBehaviour, DrawsFromOneToItsRange) {
    roadside::testing::LogLines log;
    engine::World world;
    auto* a = world.CreateGameObject("Owner")->AddComponent<engine::Animator>();
    a->controller = "Npc";
    std::set<int> seen;
    // With three equally likely values, 200 entries practically never miss one. Comparing whole
    // sets also catches a value outside 1 to 3.
    for (int i = 0; i < 200; ++i) {
        a->Play("Idle");
        a->Evaluate(0.01f);
        // Leave the idles and come back in so the machine is entered afresh.
        a->Play("Walking");
        a->Evaluate(0.01f);
        a->Play("Idle");
        a->Evaluate(0.01f);
        seen.insert(a->GetInteger("IdleIndex"));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

}  // namespace
