/*
 * Switches animator layers between weight 0 and 1, keeping in lastUsedLayer the one to take down
 * next. The one-argument setWeight swaps layers and the plain ReverseWeight drops the remembered
 * one, while the overloads given a layer to drop or another animator leave that memory as it is.
 */
#include "game/characters/AvatarWeightHandler.h"

#include "engine/anim/Animator.h"

namespace roadside {

ENGINE_REGISTER(AvatarWeightHandler);

void AvatarWeightHandler::Bind(engine::TypeBuilder<AvatarWeightHandler>& t) {
    t.field("anim", &AvatarWeightHandler::anim);
    t.field("lastUsedLayer", &AvatarWeightHandler::lastUsedLayer);
    t.op("setWeight", static_cast<void (AvatarWeightHandler::*)(int)>(&AvatarWeightHandler::setWeight));
    t.op("ReverseWeight", static_cast<void (AvatarWeightHandler::*)()>(&AvatarWeightHandler::ReverseWeight));
    t.op("ReverseWeight",
         static_cast<void (AvatarWeightHandler::*)(int)>(&AvatarWeightHandler::ReverseWeight));
}

void AvatarWeightHandler::Awake() {
    Instance = this;
}

void AvatarWeightHandler::setWeight(int layerIndex) {
    if (!anim) return;
    // The old layer is zeroed before the new one is raised, so asking for the same layer twice
    // still ends at weight 1.
    anim->SetLayerWeight(lastUsedLayer, 0);
    lastUsedLayer = layerIndex;
    anim->SetLayerWeight(layerIndex, 1);
}

void AvatarWeightHandler::ReverseWeight() {
    if (anim) anim->SetLayerWeight(lastUsedLayer, 0);
}

void AvatarWeightHandler::ReverseWeight(int layerIndex) {
    if (anim) anim->SetLayerWeight(layerIndex, 0);
}

void AvatarWeightHandler::setWeight(engine::Animator* animator, int layerIndex) {
    if (animator) animator->SetLayerWeight(layerIndex, 1);
}

}  // namespace roadside
