#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The player's own vehicle, parked at the station: of `vehicles` (one per garage vehicle, in
// the garage's order) the one stored as chosen is shown and the others are hidden, so the
// player sees what they bought while playing. A stored choice outside the list shows the first.
class ParkedVehicle : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> vehicles;

    static void Bind(engine::TypeBuilder<ParkedVehicle>& t);

    void Start() override;
};

}  // namespace roadside
