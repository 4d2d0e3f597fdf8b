#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Animation_Type.h"

namespace roadside {

// On a pose point: the controller values the avatar takes at once when put there.
class AnimationDefiner : public engine::Component {
  public:
    bool isSitting = false;
    bool canExit = true;
    Animation_Type animation_Type = Animation_Type::None;

    static void Bind(engine::TypeBuilder<AnimationDefiner>& t);
};

}  // namespace roadside
