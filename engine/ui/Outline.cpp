/*
 * Binds the outline to scene data, adding no fields to those of Shadow.
 */
#include "engine/ui/Outline.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Outline::Bind(TypeBuilder<Outline>& t) {
    t.base<Shadow>();
}
ENGINE_REGISTER(Outline);

}  // namespace engine
