#include "game/characters/RandomBehaviour.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/core/Random.h"

namespace roadside {

ENGINE_REGISTER_BEHAVIOUR(RandomBehaviour);

void RandomBehaviour::Bind(engine::RecordBuilder<RandomBehaviour>& r) {
    r.field("parameter", &RandomBehaviour::parameter);
    r.field("range", &RandomBehaviour::range);
}

void RandomBehaviour::OnStateMachineEnter(engine::Animator& animator, int) {
    animator.SetInteger(parameter, engine::Random::RangeInt(1, std::max(1, range) + 1));
}

}  // namespace roadside
