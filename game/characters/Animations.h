#pragma once

#include <vector>

#include "engine/core/TypeBuilder.h"
#include "game/characters/AnimationTypes.h"

namespace roadside {

// One sequence of the avatar: where it starts, whether a fixed camera watches it, its steps.
struct Animations {
    int positionIndex = 0;
    bool isCam = false;
    int camPos = 0;
    std::vector<AnimationTypes> animationTypes;

    static void Bind(engine::RecordBuilder<Animations>& r) {
        r.field("positionIndex", &Animations::positionIndex);
        r.field("isCam", &Animations::isCam);
        r.field("camPos", &Animations::camPos);
        r.field("animationTypes", &Animations::animationTypes);
    }
};

}  // namespace roadside
