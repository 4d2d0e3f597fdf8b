#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// An object and the place it is put at on request.
struct Entries {
    engine::Ref<engine::GameObject> objectToPlace;
    engine::Ref<engine::Transform> transform;

    static void Bind(engine::RecordBuilder<Entries>& r) {
        r.field("objectToPlace", &Entries::objectToPlace);
        r.field("transform", &Entries::transform);
    }
};

}  // namespace roadside
