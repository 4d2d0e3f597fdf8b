#pragma once

#include <memory>
#include <string>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Random.h"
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

  private:
    // Which idle a character picks is for the eye only: it draws from its own source (seeded
    // from the run's seed), so an idle never shifts what the game itself draws, such as a
    // customer's amount.
    engine::Random* Source(engine::Animator& animator);
    std::unique_ptr<engine::Random> source_;
};

}  // namespace roadside
