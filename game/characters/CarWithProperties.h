#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// One vehicle of the garage: its showroom model and its price in coins (0 or less: free).
// The colour fields travel with the record for the paint shop; nothing reads them yet.
struct CarWithProperties {
    engine::Ref<engine::GameObject> carModel;
    int price = 0;
    engine::Color carOriginalColor = engine::Color::White();
    std::string bodyMaterial;
    engine::Color defaultColor = engine::Color::White();

    static void Bind(engine::RecordBuilder<CarWithProperties>& r);
};

}  // namespace roadside
