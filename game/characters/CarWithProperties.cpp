/*
 * Registers the five fields of a garage vehicle with the record builder, each under a name spelled
 * exactly like its member.
 */
#include "game/characters/CarWithProperties.h"

namespace roadside {

void CarWithProperties::Bind(engine::RecordBuilder<CarWithProperties>& r) {
    r.field("carModel", &CarWithProperties::carModel);
    r.field("price", &CarWithProperties::price);
    r.field("carOriginalColor", &CarWithProperties::carOriginalColor);
    r.field("bodyMaterial", &CarWithProperties::bodyMaterial);
    r.field("defaultColor", &CarWithProperties::defaultColor);
}

}  // namespace roadside
