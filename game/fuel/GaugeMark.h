#pragma once

#include <string>

#include "engine/core/TypeBuilder.h"

namespace roadside {

// One numbered mark of the fuel gauge's scale: the amount it reads and the needle angle (degrees
// about z, 0 straight up, counter-clockwise positive) at which the red needle shows it.
struct GaugeMark {
    std::string label;
    float angle = 0;

    static void Bind(engine::RecordBuilder<GaugeMark>& r);
};

}  // namespace roadside
