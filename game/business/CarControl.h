#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class WheelVehicle;
}  // namespace engine

namespace roadside {

// Drives the car it sits on from the movement axes: "Vertical" forward is the throttle,
// backward the foot brake (and reverse once stopped), "Horizontal" the steering.
class CarControl : public engine::Component {
  public:
    engine::Ref<engine::WheelVehicle> m_Car;

    static void Bind(engine::TypeBuilder<CarControl>& t);

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace roadside
