/*
 * Rotates its object a little on each update while isToRotate is set.
 */
#include "game/shell/RotationHandler.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace roadside {

ENGINE_REGISTER(RotationHandler);

void RotationHandler::Bind(engine::TypeBuilder<RotationHandler>& t) {
    t.field("isToRotate", &RotationHandler::isToRotate);
    t.field("rotationAxis", &RotationHandler::rotationAxis);
    t.field("speed", &RotationHandler::speed);
}

void RotationHandler::Update() {
    // Scaling by the frame time keeps the rate independent of frame rate: speed 8 over 0.02 s
    // turns 0.16 degrees.
    if (isToRotate) transform().Rotate(rotationAxis * (speed * engine::Time::deltaTime()));
}

}  // namespace roadside
