#pragma once

#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// One entry of a timeline: its delay after the entry before, whether the screen goes black
// first, and the calls it makes.
struct ObjectsWithTime {
    float time = 0;  // seconds of game time
    bool isToShowBlackOut = false;
    engine::EventList vidnetEvent;

    static void Bind(engine::RecordBuilder<ObjectsWithTime>& r) {
        r.field("time", &ObjectsWithTime::time);
        r.field("isToShowBlackOut", &ObjectsWithTime::isToShowBlackOut);
        r.field("vidnetEvent", &ObjectsWithTime::vidnetEvent);
    }
};

}  // namespace roadside
