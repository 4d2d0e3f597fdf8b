#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Transform;
}  // namespace engine

namespace roadside {

// Keeps its object turned toward a target, after the frame's animation has moved it.
class CameraLookAtTarget : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;

    static void Bind(engine::TypeBuilder<CameraLookAtTarget>& t);

    void LateUpdate() override;
};

}  // namespace roadside
