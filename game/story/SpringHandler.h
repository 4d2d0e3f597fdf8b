#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Snaps its object's depth scale between two values every few seconds.
class SpringHandler : public engine::Component {
  public:
    // The local scale written; its third component is replaced at every step.
    engine::Vec3 movingDirection{1, 1, 0};
    float maxScale = 1;
    float minScale = 0;
    float gapTime = 3;  // seconds of game time
    bool status = false;

    static void Bind(engine::TypeBuilder<SpringHandler>& t);

    void OnEnable() override;

    void Snap();

  private:
    engine::Routine Snapping();
};

}  // namespace roadside
