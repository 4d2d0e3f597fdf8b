/*
 * Registers a water gun's fields, its list of nozzles included, under the names scene data uses.
 */
#include "game/business/Gun.h"

#include "engine/core/Transform.h"

namespace roadside {

void Gun::Bind(engine::RecordBuilder<Gun>& r) {
    r.field("Name", &Gun::Name);
    r.field("Model", &Gun::Model);
    r.field("Origin", &Gun::Origin);
    r.field("Range", &Gun::Range);
    r.field("Streams", &Gun::Streams);
}

}  // namespace roadside
