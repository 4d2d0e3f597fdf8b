#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace kits {
class WaypointPath;
}  // namespace kits

namespace roadside {

// On each restaurant or shop customer car: when the car sets out it picks the route to the
// next free bay (or past the bays when all are taken) for its AI driver, and it knows its cash
// point and the customer seated in it.
class CarParkingHandler : public engine::Component {
  public:
    // One route per bay, by bay number; each runs through its bay and on to the end.
    std::vector<engine::Ref<kits::WaypointPath>> WayPoints;
    engine::Ref<kits::WaypointPath> NoPrkingWayPoints;
    int waypointIndex = 0;
    // The car's first child, tagged "CashCollect"; taken when the car starts.
    engine::Ref<engine::GameObject> cashpoint;
    // The customer character seated in the car.
    engine::Ref<engine::GameObject> Driver;

    static void Bind(engine::TypeBuilder<CarParkingHandler>& t);

    void Start() override;

  private:
    // The route for `index`, or null after saying what is wrong with it.
    kits::WaypointPath* UsableRoute(kits::WaypointPath* route, const std::string& field) const;
};

}  // namespace roadside
