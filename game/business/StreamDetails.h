#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// One nozzle of a water gun: its visible stream and its paint radius.
struct StreamDetails {
    engine::Ref<engine::GameObject> Stream;
    float Radius = 0.2f;

    static void Bind(engine::RecordBuilder<StreamDetails>& r);
};

}  // namespace roadside
