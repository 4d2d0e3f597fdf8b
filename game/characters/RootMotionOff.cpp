/*
 * Switches the animator's root motion off on entering a state and on again when leaving it; exit
 * sets true whatever the flag was before.
 */
#include "game/characters/RootMotionOff.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"

namespace roadside {

ENGINE_REGISTER_BEHAVIOUR(RootMotionOff);

void RootMotionOff::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.applyRootMotion = false;
}

void RootMotionOff::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.applyRootMotion = true;
}

}  // namespace roadside
