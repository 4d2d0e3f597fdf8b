#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Counts the parking bays taken; a car about to set out reads it to pick its bay's route, or
// the route past the bays when every bay is taken.
class ParkingPositionHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<ParkingPositionHandler> instance;

    int ParkingPositions = 0;
    int TotalParkingPositions = 0;

    static void Bind(engine::TypeBuilder<ParkingPositionHandler>& t);

    void Awake() override;

    bool AllTaken() const { return TotalParkingPositions < ParkingPositions + 1; }
};

}  // namespace roadside
