#pragma once

#include "engine/anim/StateMachineBehaviour.h"

namespace roadside {

// On a state that must not move the character (sitting): root motion is off while in it.
class RootMotionOff : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                      int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int layerIndex) override;
};

}  // namespace roadside
