#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// One sector of scenery: the root its objects hang under.
struct EnvironmentSectors {
    std::string desc;
    engine::Ref<engine::GameObject> sectorObject;

    static void Bind(engine::RecordBuilder<EnvironmentSectors>& r) {
        r.field("desc", &EnvironmentSectors::desc);
        r.field("sectorObject", &EnvironmentSectors::sectorObject);
    }
};

}  // namespace roadside
