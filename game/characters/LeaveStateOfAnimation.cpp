/*
 * Splits on the object's tag: a "Player" avatar acts only when the state exits, other characters
 * only while it updates.
 */
#include "game/characters/LeaveStateOfAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/core/GameObject.h"
#include "game/characters/PlayerAnimationAndPositionHandler.h"

namespace roadside {

ENGINE_REGISTER_BEHAVIOUR(LeaveStateOfAnimation);

namespace {
const std::string kPlayerTag = "Player";
}  // namespace

void LeaveStateOfAnimation::Bind(engine::RecordBuilder<LeaveStateOfAnimation>& r) {
    r.field("animation_Type", &LeaveStateOfAnimation::animation_Type);
}

void LeaveStateOfAnimation::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (animator.gameObject().CompareTag(kPlayerTag)) return;
    // For a state whose type has value 2, AnimInt 2 gives false and AnimInt 5 gives true.
    animator.SetBool("CanExit", animator.GetInteger("AnimInt") != static_cast<int>(animation_Type));
}

void LeaveStateOfAnimation::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!animator.gameObject().CompareTag(kPlayerTag)) return;
    PlayerAnimationAndPositionHandler* avatar = PlayerAnimationAndPositionHandler::Instance.get();
    if (!avatar) return;
    // getNextAnim clears isAnimStarted itself when the steps run out, so later exits take the
    // other branch and write 0 without asking for a step.
    if (avatar->isAnimStarted)
        avatar->setPlayerInteger(avatar->getNextAnim());
    else
        avatar->setPlayerInteger();
}

}  // namespace roadside
