#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The trigger volume at the end of the tanker's route: 7 s after the tanker gets there the
// tanker group is hidden and the terminal takes orders again.
class truckpoint1 : public engine::Component {
  public:
    static constexpr float FinishDelay = 7.0f;

    static void Bind(engine::TypeBuilder<truckpoint1>& t);

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine FinishLater();
};

}  // namespace roadside
