/*
 * Registers the pose component, gives the Animation_Type values their text names and binds the
 * three pose fields; it holds data and no behaviour.
 */
#include "game/characters/AnimationDefiner.h"

namespace roadside {

ENGINE_REGISTER(AnimationDefiner);
ENGINE_ENUM_NAMES(Animation_Type, {"None", Animation_Type::None}, {"Walking", Animation_Type::Walking});

void AnimationDefiner::Bind(engine::TypeBuilder<AnimationDefiner>& t) {
    t.field("isSitting", &AnimationDefiner::isSitting);
    t.field("canExit", &AnimationDefiner::canExit);
    t.field("animation_Type", &AnimationDefiner::animation_Type);
}

}  // namespace roadside
