/*
 * Registers the picture and price of a paint colour with the record builder.
 */
#include "game/characters/ColorWithProperties.h"

namespace roadside {

void ColorWithProperties::Bind(engine::RecordBuilder<ColorWithProperties>& r) {
    r.field("colorImage", &ColorWithProperties::colorImage);
    r.field("price", &ColorWithProperties::price);
}

}  // namespace roadside
