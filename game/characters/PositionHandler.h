#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// A pose point the avatar can be put at.
struct PositionHandler {
    engine::Ref<engine::Transform> transform;

    static void Bind(engine::RecordBuilder<PositionHandler>& r) {
        r.field("transform", &PositionHandler::transform);
    }
};

}  // namespace roadside
