/*
 * Tests the cutscene avatar that replaces the player: it is placed at a pose point, runs a
 * sequence of animation steps, and then hands control back. Starting a sequence hides the player
 * and the buttons, and afterwards the animator drives progress, since each exit from a step's
 * state moves the sequence on. The index already points past the running step, so it reads 1 while
 * the first is playing. Changed parameters take effect in the state machine only after some
 * frames, which is why the tests step the world before they read a state.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/characters/AnimationDefiner.h"
#include "game/characters/PlayerAnimationAndPositionHandler.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIToggleHandler.h"
#include "tests/support/LogLines.h"

namespace {

using engine::Vec3;
using roadside::Animation_Type;
using roadside::PlayerAnimationAndPositionHandler;

// The avatar on the shipped controller, the player it stands in for, two pose points and the
// control layer.
struct Cutscene {
    roadside::testing::LogLines log;
    engine::World world;
    engine::GameObject* avatar = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* buttons = nullptr;
    engine::Animator* anim = nullptr;
    PlayerAnimationAndPositionHandler* h = nullptr;
    int stepEvents = 0;

    // Builds one sequence, index 0, from the given steps; an empty list gives a sequence without
    // steps. The listeners capture this object, so it must not be copied or moved.
    explicit Cutscene(std::vector<Animation_Type> steps) {
        player = world.CreateGameObject("Attendant");
        world.CreateGameObject("GameManager")
            ->AddComponent<roadside::GameManager>()
            ->playersArray.emplace_back(player);
        buttons = world.CreateGameObject("PadButons");
        auto* toggle = world.CreateGameObject("HUD")->AddComponent<roadside::UIToggleHandler>();
        toggle->objectsToDisable.emplace_back(buttons);
        toggle->joyStick = world.CreateGameObject("joyStick");
        toggle->miniMap = world.CreateGameObject("miniMap");
        toggle->touchCanvas = world.CreateGameObject("touchCanvas");
        avatar = world.CreateGameObject("Avatar");
        avatar->tag = "Player";
        avatar->SetActive(false);
        for (const char* limb : {"Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"})
            world.CreateGameObject(limb, &avatar->transform());
        anim = avatar->AddComponent<engine::Animator>();
        anim->controller = "Avatar";
        anim->applyRootMotion = true;
        engine::GameObject* walkIn = world.CreateGameObject("WalkIn");
        walkIn->transform().SetPosition(Vec3(4, 0, 10));
        walkIn->transform().SetEulerAngles(Vec3(0, 90, 0));
        engine::GameObject* bench = world.CreateGameObject("Bench");
        bench->transform().SetPosition(Vec3(-3, 0, 2));
        auto* sit = bench->AddComponent<roadside::AnimationDefiner>();
        sit->isSitting = true;
        sit->canExit = false;

        engine::GameObject* handler = world.CreateGameObject("AvatarHandler");
        // Kept inactive until avatar, points and sequence are assigned, so the handler never wakes
        // half configured.
        handler->SetActive(false);
        h = handler->AddComponent<PlayerAnimationAndPositionHandler>();
        h->animPlayer = avatar;
        // The order matters, because the tests address these by index: 0 is the walk-in point and
        // 1 is the bench, which carries a definer.
        h->playerPositionHandler = {{&walkIn->transform()}, {&bench->transform()}};
        roadside::Animations seq;
        for (Animation_Type t : steps) {
            roadside::AnimationTypes s;
            s.animation_Type = t;
            s.onReachIndexEvent.AddListener([this] { ++stepEvents; });
            seq.animationTypes.push_back(std::move(s));
        }
        h->playerAnimations.push_back(std::move(seq));
        world.StepFrames(1);
        handler->SetActive(true);
    }
};

TEST(PlayerAnimationAndPositionHandler, AOneStepSequenceRunsAndEndsAtTheFirstExitOfItsState) {
    Cutscene c({Animation_Type::Walking});
    c.h->startAnimation(0);
    EXPECT_TRUE(c.avatar->activeSelf());
    // The avatar and the player are never shown together; one stands in for the other.
    EXPECT_FALSE(c.player->activeSelf());
    EXPECT_FALSE(c.buttons->activeSelf());
    EXPECT_EQ(c.avatar->transform().position(), Vec3(4, 0, 10));
    EXPECT_EQ(c.anim->GetInteger("AnimInt"), 1);
    EXPECT_TRUE(c.h->isAnimStarted);
    EXPECT_EQ(c.h->currentAnimationTypeIndex, 1);
    EXPECT_EQ(c.stepEvents, 1);

    c.world.StepFrames(2);
    EXPECT_EQ(c.anim->GetCurrentStateName(0), "Walking");
    // One pass of the walk is over by now. Its exit finds no further step, so the integer returns
    // to 0 and the sequence ends.
    c.world.StepSeconds(2.2f);
    EXPECT_EQ(c.anim->GetCurrentStateName(0), "Idle");
    EXPECT_FALSE(c.h->isAnimStarted);
    EXPECT_EQ(c.anim->GetInteger("AnimInt"), 0);
    // Walked by its root motion: 2.4 m along its facing (+90 yaw faces -X).
    EXPECT_NEAR(c.avatar->transform().position().x, 4 - 2.4f, 0.15f);
    // Idle keeps running in this time, and it must not be taken for another step's exit.
    c.world.StepSeconds(3);
    EXPECT_EQ(c.anim->GetInteger("AnimInt"), 0) << "an ended sequence stays ended";
    EXPECT_EQ(c.stepEvents, 1) << "only the first step of the avatar fires its list";
}

TEST(PlayerAnimationAndPositionHandler, EachStepStateExitMovesTheSequenceOn) {
    Cutscene c({Animation_Type::Walking, Animation_Type::Walking, Animation_Type::None});
    c.h->startAnimation(0);
    // One walk has ended and the second is running, so the index stands at 2.
    c.world.StepSeconds(2.3f);
    EXPECT_EQ(c.h->currentAnimationTypeIndex, 2);
    EXPECT_TRUE(c.h->isAnimStarted);
    c.world.StepSeconds(2.2f);
    // All three steps have been entered, so the index equals the number of steps while the last
    // one is still playing.
    EXPECT_EQ(c.h->currentAnimationTypeIndex, 3);
    // Two walks of 2.4 m take x from 4 to -0.8. The tolerance is doubled along with the distance.
    EXPECT_NEAR(c.avatar->transform().position().x, 4 - 4.8f, 0.3f);
}

TEST(PlayerAnimationAndPositionHandler, APosePointWithADefinerSetsTheAvatarAtOnceAndControlComesBack) {
    Cutscene c({Animation_Type::None});
    c.h->setPlayerPosition(1);
    // The parameters change within the call itself; the Sitting state follows in the frames after
    // it.
    EXPECT_TRUE(c.anim->GetBool("IsSitting"));
    EXPECT_FALSE(c.anim->GetBool("CanExit"));
    c.world.StepFrames(2);
    EXPECT_EQ(c.anim->GetCurrentStateName(0), "Sitting");
    // Root motion was on at setup, so sitting turned it off, and leaving the pose has to turn it
    // back on as checked below.
    EXPECT_FALSE(c.anim->applyRootMotion) << "sitting does not move the body";

    c.h->resetAnimator();
    EXPECT_FALSE(c.anim->GetBool("IsSitting"));
    EXPECT_TRUE(c.anim->GetBool("CanExit"));
    c.world.StepFrames(2);
    EXPECT_TRUE(c.anim->applyRootMotion);

    // Called by name, this takes either the index of a pose point or, further down, an object
    // whose position is used.
    EXPECT_TRUE(c.h->CallOp("setOriginalPlayerPos", 0));
    EXPECT_TRUE(c.player->activeSelf());
    EXPECT_FALSE(c.avatar->activeSelf());
    EXPECT_EQ(c.player->transform().position(), Vec3(4, 0, 10));
    engine::GameObject* spot = c.world.CreateGameObject("Spot");
    spot->transform().SetPosition(Vec3(1, 0, 1));
    EXPECT_TRUE(c.h->CallOp("setOriginalPlayerPos", spot));
    EXPECT_EQ(c.player->transform().position(), Vec3(1, 0, 1));
}

TEST(PlayerAnimationAndPositionHandler, ASequenceWithoutStepsOrOutOfRangeIsRefusedAndNothingHides) {
    // The sequence at index 0 exists but is empty, while index 4 lies past the end of the list.
    Cutscene c({});
    c.h->startAnimation(0);
    c.h->startAnimation(4);
    EXPECT_FALSE(c.avatar->activeSelf());
    // The request must be checked before anything is swapped. Hiding the player first would leave
    // the scene without a character or buttons, as no step would run to bring them back.
    EXPECT_TRUE(c.player->activeSelf());
    EXPECT_TRUE(c.buttons->activeSelf());
    // Each refusal logs its own message exactly once, so the two causes can be told apart.
    EXPECT_EQ(c.log.CountContaining("has no steps"), 1);
    EXPECT_EQ(c.log.CountContaining("no sequence 4"), 1);
}

TEST(Animators, EveryShippedControllerLoadsWithItsBehavioursRegistered) {
    roadside::testing::LogLines log;
    engine::World world;
    // The names are listed by hand, so a new controller is covered only once it is added here.
    for (const char* controller : {"Avatar", "Npc", "Driver", "Customer", "Walker", "Door"}) {
        auto* a = world.CreateGameObject(controller)->AddComponent<engine::Animator>();
        a->controller = controller;
        a->Evaluate(0.1f);
    }
    EXPECT_EQ(log.CountContaining("unknown"), 0) << (log.lines.empty() ? "" : log.lines.front());
    // The first letter is left out so that both "Error" and "error" match.
    EXPECT_EQ(log.CountContaining("rror"), 0) << (log.lines.empty() ? "" : log.lines.front());
}

}  // namespace
