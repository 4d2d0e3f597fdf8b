#pragma once

#include <string>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// On a state machine: entering it draws an integer parameter from 1 to `range`, so the
// machine's transitions pick one of several idles.
class RandomBehaviour : public engine::StateMachineBehaviour {
  public:
    std::string parameter;
    int range = 1;

    static void Bind(engine::RecordBuilder<RandomBehaviour>& r);

    void OnStateMachineEnter(engine::Animator& animator, int layerIndex) override;
};

}  // namespace roadside
