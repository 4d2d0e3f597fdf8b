#pragma once

#include "engine/core/TypeBuilder.h"
#include "game/story/Audio_Type.h"

namespace roadside {

// A repeated effect: one kind of effect played `loopTimes` times back to back.
struct SoundsLoops {
    Audio_Type audioType = Audio_Type::None;
    int loopTimes = 0;

    static void Bind(engine::RecordBuilder<SoundsLoops>& r);
};

}  // namespace roadside
