#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace roadside {

// A priced colour for the paint shop; the garage does not sell colours yet.
struct ColorWithProperties {
    engine::Ref<engine::Image> colorImage;
    int price = 0;

    static void Bind(engine::RecordBuilder<ColorWithProperties>& r);
};

}  // namespace roadside
