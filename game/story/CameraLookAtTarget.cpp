/*
 * Turns its object to face the target's position on every LateUpdate, and leaves the rotation
 * alone while there is no target.
 */
#include "game/story/CameraLookAtTarget.h"

#include "engine/core/Transform.h"

namespace roadside {

ENGINE_REGISTER(CameraLookAtTarget);

void CameraLookAtTarget::Bind(engine::TypeBuilder<CameraLookAtTarget>& t) {
    t.field("target", &CameraLookAtTarget::target);
}

void CameraLookAtTarget::LateUpdate() {
    if (engine::Transform* t = target.get()) transform().LookAt(t->position());
}

}  // namespace roadside
