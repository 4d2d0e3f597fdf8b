#include "game/story/SoundsLoops.h"

namespace roadside {

void SoundsLoops::Bind(engine::RecordBuilder<SoundsLoops>& r) {
    r.field("audioType", &SoundsLoops::audioType);
    r.field("loopTimes", &SoundsLoops::loopTimes);
}

}  // namespace roadside
