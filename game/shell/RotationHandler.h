#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Turns its object about its own axes at a constant rate (turntables, signs, pickups).
class RotationHandler : public engine::Component {
  public:
    bool isToRotate = true;
    engine::Vec3 rotationAxis{0, 1, 0};
    // Degrees per second per unit of axis.
    float speed = 8;

    static void Bind(engine::TypeBuilder<RotationHandler>& t);

    void Update() override;
};

}  // namespace roadside
