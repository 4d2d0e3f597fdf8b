#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace kits {

// One piece of the mini-map's ground plan: a rectangle of the world seen from above (a road,
// a building, the pump island), by its centre and size on the ground (x and z) and its colour.
struct MiniMapShape {
    engine::Vec2 centre{0, 0};
    engine::Vec2 size{1, 1};
    engine::Color color = engine::Color(0.5f, 0.5f, 0.5f, 1);

    static void Bind(engine::RecordBuilder<MiniMapShape>& r);
};

}  // namespace kits
