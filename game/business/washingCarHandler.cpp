/*
 * Registers the component and binds its one required reference; it has no behaviour of its own.
 */
#include "game/business/washingCarHandler.h"

namespace roadside {

ENGINE_REGISTER(washingCarHandler);

void washingCarHandler::Bind(engine::TypeBuilder<washingCarHandler>& t) {
    t.field("Body", &washingCarHandler::Body).required();
}

}  // namespace roadside
