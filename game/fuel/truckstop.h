#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The trigger volume where the tanker stops at the station. Its arrival puts up the delivery
// panel with "Petrol Arrived", and 4 s later the lever to turn on.
class truckstop : public engine::Component {
  public:
    static constexpr float LeverDelay = 4.0f;

    static void Bind(engine::TypeBuilder<truckstop>& t);

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine LeverUp();
};

}  // namespace roadside
