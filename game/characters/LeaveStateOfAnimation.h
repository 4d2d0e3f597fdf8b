#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Animation_Type.h"

namespace roadside {

// On a step state. Leaving it moves the avatar's sequence one step on; on other characters it
// keeps "CanExit" true exactly while the controller has moved to another step.
class LeaveStateOfAnimation : public engine::StateMachineBehaviour {
  public:
    Animation_Type animation_Type = Animation_Type::None;

    static void Bind(engine::RecordBuilder<LeaveStateOfAnimation>& r);

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int layerIndex) override;
};

}  // namespace roadside
