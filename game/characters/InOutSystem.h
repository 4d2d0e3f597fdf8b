#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/CarDoorDriver.h"

namespace roadside {

// The driver of a fuel customer's car: opens the door and steps out while the car is served
// at the pump, waits beside it, and gets back in once the service is over. The fuel flows
// only flip `checkothercar`; the driver's animation clips call the door and seat operations
// (CarDoorDriver) through their events.
class InOutSystem : public CarDoorDriver {
  public:
    // Taken at creation only when none is alive; nothing reads it.
    static inline engine::Ref<InOutSystem> instance;

    static constexpr float OutsideSpeed = 3.0f;  // units per second toward the standing point

    static void Bind(engine::TypeBuilder<InOutSystem>& t);

    void Awake() override;
    void Update() override;

    // Animation event: out of the car, the driver is held at the standing point.
    void outing();
};

}  // namespace roadside
