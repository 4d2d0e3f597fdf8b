#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// A trigger volume on the tanker's way out: the vehicle that enters is hidden 4 s later.
class truckpoint : public engine::Component {
  public:
    static constexpr float HideDelay = 4.0f;

    // The vehicle that last entered.
    engine::Ref<engine::GameObject> CurrentCar;

    static void Bind(engine::TypeBuilder<truckpoint>& t);

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine HideLater(engine::Ref<engine::GameObject> car);
};

}  // namespace roadside
