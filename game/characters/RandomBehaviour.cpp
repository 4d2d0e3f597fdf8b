/*
 * Each entry into the state machine draws a fresh number from a generator built on first use and
 * kept afterwards.
 */
#include "game/characters/RandomBehaviour.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace roadside {

ENGINE_REGISTER_BEHAVIOUR(RandomBehaviour);

void RandomBehaviour::Bind(engine::RecordBuilder<RandomBehaviour>& r) {
    r.field("parameter", &RandomBehaviour::parameter);
    r.field("range", &RandomBehaviour::range);
}

engine::Random* RandomBehaviour::Source(engine::Animator& animator) {
    if (!source_) {
        const uint32_t runSeed = animator.world().options().seed;
        // Adding the instance id gives characters of one run different seeds; the unsigned
        // arithmetic simply wraps on overflow.
        source_ = std::make_unique<engine::Random>(runSeed * 2654435761u +
                                                   static_cast<uint32_t>(animator.gameObject().InstanceId()));
    }
    return source_.get();
}

void RandomBehaviour::OnStateMachineEnter(engine::Animator& animator, int) {
    // A range of 3 calls Range(1, 4) and yields 1 to 3; zero or a negative range is raised to 1.
    animator.SetInteger(parameter, Source(animator)->Range(1, std::max(1, range) + 1));
}

}  // namespace roadside
