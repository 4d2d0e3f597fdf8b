/*
 * Registers the fields of a ground-plan rectangle, by name, with the record builder.
 */
#include "kits/hudnav/MiniMapShape.h"

namespace kits {

void MiniMapShape::Bind(engine::RecordBuilder<MiniMapShape>& r) {
    r.field("centre", &MiniMapShape::centre);
    r.field("size", &MiniMapShape::size);
    r.field("color", &MiniMapShape::color);
}

}  // namespace kits
