#include "game/story/SoundsAnimations.h"

namespace roadside {

void SoundsAnimations::Bind(engine::RecordBuilder<SoundsAnimations>& r) {
    r.field("isToAddCommonGap", &SoundsAnimations::isToAddCommonGap);
    r.field("commonGap", &SoundsAnimations::commonGap);
    r.field("audio_Types", &SoundsAnimations::audio_Types);
}

}  // namespace roadside
