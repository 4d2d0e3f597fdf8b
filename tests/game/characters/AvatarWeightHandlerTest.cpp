/*
 * Checks that switching overlay layers drops the layer used before and raises the new one to full
 * weight. The handler remembers one layer, lastUsedLayer, so the outcome depends on the order of
 * calls.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/characters/AvatarWeightHandler.h"

namespace {

TEST(AvatarWeightHandler, OneOverlayLayerAtFullWeightAtATime) {
    engine::World world;
    auto* a = world.CreateGameObject("Avatar")->AddComponent<engine::Animator>();
    a->controller = "Avatar";
    auto* w = world.CreateGameObject("Weights")->AddComponent<roadside::AvatarWeightHandler>();
    w->anim = a;
    // Raised directly on the animator, yet the first switch below still clears it.
    a->SetLayerWeight(1, 1);
    w->setWeight(2);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(2), 1);
    w->setWeight(3);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(2), 0);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(3), 1);
    // The old layer has to be lowered before the new one is raised; the other order would leave
    // this one at zero.
    w->setWeight(3);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(3), 1) << "switching to the layer in use keeps it";
    EXPECT_TRUE(w->CallOp("ReverseWeight"));
    EXPECT_FLOAT_EQ(a->GetLayerWeight(3), 0);
    w->setWeight(1);
    EXPECT_TRUE(w->CallOp("ReverseWeight", 1));
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0);

    auto* other = world.CreateGameObject("Owner")->AddComponent<engine::Animator>();
    other->controller = "Avatar";
    w->setWeight(other, 2);
    EXPECT_FLOAT_EQ(other->GetLayerWeight(2), 1);
    // Using another animator leaves the remembered layer alone.
    EXPECT_EQ(w->lastUsedLayer, 1);
}

}  // namespace
