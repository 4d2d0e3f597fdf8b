#pragma once

#include "engine/core/Math.h"

namespace engine {

// What a control learns about one pointer event. Positions are screen pixels, y down.
struct PointerEventData {
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};   // drag: motion since the last event
    Vec2 scroll{0, 0};  // scroll: wheel steps, y positive away from the user
    int button = 0;
};

}  // namespace engine
