#pragma once

#include <vector>

#include "engine/core/TypeBuilder.h"
#include "game/story/Audio_Type.h"

namespace roadside {

// A sound sequence: effects played one after another, each once the one before has ended,
// with `commonGap` seconds more after each when `isToAddCommonGap` is set.
struct SoundsAnimations {
    bool isToAddCommonGap = false;
    float commonGap = 0;
    std::vector<Audio_Type> audio_Types;

    static void Bind(engine::RecordBuilder<SoundsAnimations>& r);
};

}  // namespace roadside
