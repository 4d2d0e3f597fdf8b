#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/business/StreamDetails.h"

namespace roadside {

// One water gun of the wash: its model (with the paint brush and the painter along the water)
// and its nozzles. `Origin` and `Range` are kept for the scene; nothing reads them.
struct Gun {
    std::string Name;
    engine::Ref<engine::GameObject> Model;
    engine::Ref<engine::Transform> Origin;
    engine::Ref<engine::Transform> Range;
    std::vector<StreamDetails> Streams;

    static void Bind(engine::RecordBuilder<Gun>& r);
};

}  // namespace roadside
