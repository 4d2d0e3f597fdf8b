/*
 * Binds a gauge mark's label and angle to named fields.
 */
#include "game/fuel/GaugeMark.h"

namespace roadside {

void GaugeMark::Bind(engine::RecordBuilder<GaugeMark>& r) {
    r.field("label", &GaugeMark::label);
    r.field("angle", &GaugeMark::angle);
}

}  // namespace roadside
