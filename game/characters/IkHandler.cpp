/*
 * Each animator IK pass writes both hand goals from the current pose of two target transforms,
 * with a weight of 1 or 0 taken from a flag. OnIK and offIk only flip that flag, so a switch takes
 * effect at the next pass.
 */
#include "game/characters/IkHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"

namespace roadside {

ENGINE_REGISTER(IkHandler);

void IkHandler::Bind(engine::TypeBuilder<IkHandler>& t) {
    t.field("animator", &IkHandler::animator);
    t.field("isIkActive", &IkHandler::isIkActive);
    t.field("rightHandObj", &IkHandler::rightHandObj);
    t.field("leftHandObj", &IkHandler::leftHandObj);
    t.op("OnIK", &IkHandler::OnIK);
    t.op("offIk", &IkHandler::offIk);
}

void IkHandler::OnEnable() {
    // The lookup runs on the first enable only, and an animator that is already assigned is kept.
    if (fetched_) return;
    fetched_ = true;
    if (!animator) animator = GetComponent<engine::Animator>();
}

void IkHandler::OnAnimatorIK(int) {
    engine::Animator* a = animator.get();
    if (!a || !rightHandObj || !leftHandObj) return;
    // Switched off, the pass still writes weight 0 instead of skipping the hands.
    const float weight = isIkActive ? 1.0f : 0.0f;
    const std::pair<engine::AvatarIKGoal, engine::Transform*> hands[] = {
        {engine::AvatarIKGoal::RightHand, rightHandObj.get()},
        {engine::AvatarIKGoal::LeftHand, leftHandObj.get()}};
    for (const auto& [goal, target] : hands) {
        a->SetIKPositionWeight(goal, weight);
        a->SetIKRotationWeight(goal, weight);
        a->SetIKPosition(goal, target->position());
        a->SetIKRotation(goal, target->rotation());
    }
}

void IkHandler::OnIK() {
    isIkActive = true;
}

void IkHandler::offIk() {
    isIkActive = false;
}

}  // namespace roadside
