#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Blinks its object's mesh with a period of 1 s, hidden for the second half of each period.
class GlowHandler : public engine::Component {
  public:
    static void Bind(engine::TypeBuilder<GlowHandler>& t);

    void OnEnable() override;

  private:
    engine::Routine Blink();
};

}  // namespace roadside
