#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// A trigger on the customer cars' routes that takes out a restaurant or shop car which has
// already set out along its route (its AI driver is past the first waypoint), and sends the
// next one; a car that has only just been placed drives through.
class WAYPOINTCHECKER : public engine::Component {
  public:
    static void Bind(engine::TypeBuilder<WAYPOINTCHECKER>& t);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace roadside
