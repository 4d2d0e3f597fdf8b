#pragma once

#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Animation_Type.h"

namespace roadside {

// One step of a sequence: the controller values it sets and the calls made as it begins.
struct AnimationTypes {
    bool canExit = true;
    bool isSitting = false;
    Animation_Type animation_Type = Animation_Type::None;
    engine::EventList onReachIndexEvent;

    static void Bind(engine::RecordBuilder<AnimationTypes>& r) {
        r.field("canExit", &AnimationTypes::canExit);
        r.field("isSitting", &AnimationTypes::isSitting);
        r.field("animation_Type", &AnimationTypes::animation_Type);
        r.field("onReachIndexEvent", &AnimationTypes::onReachIndexEvent);
    }
};

}  // namespace roadside
