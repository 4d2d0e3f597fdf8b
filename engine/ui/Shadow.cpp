/*
 * Binds the shadow's settings to field names and registers the type; no drawing happens here.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Shadow::Bind(TypeBuilder<Shadow>& t) {
    t.field("effectColor", &Shadow::effectColor);
    t.field("effectDistance", &Shadow::effectDistance);
    t.field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}
ENGINE_REGISTER(Shadow);

}  // namespace engine
