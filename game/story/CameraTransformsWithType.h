#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// One pose of the cut-scene camera, optionally following a target with its eyes.
struct CameraTransformsWithType {
    engine::Ref<engine::Transform> camTransform;
    bool isLookAtTarget = false;
    engine::Ref<engine::Transform> target;

    static void Bind(engine::RecordBuilder<CameraTransformsWithType>& r) {
        r.field("camTransform", &CameraTransformsWithType::camTransform);
        r.field("isLookAtTarget", &CameraTransformsWithType::isLookAtTarget);
        r.field("target", &CameraTransformsWithType::target);
    }
};

}  // namespace roadside
