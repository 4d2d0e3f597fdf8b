/*
 * Registers the pointer handler base type, which binds no fields.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void PointerHandler::Bind(TypeBuilder<PointerHandler>&) {}
ENGINE_REGISTER(PointerHandler);

}  // namespace engine
