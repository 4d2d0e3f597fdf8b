#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Takes a customer car out of play once it has run into things three times (other cars,
// walls; never the player, who may walk into cars freely), and sends the next car.
class CarCollisonHnadler : public engine::Component {
  public:
    static constexpr int MaxCollisions = 3;

    int collisons = 0;
    bool ShopCar = false;

    static void Bind(engine::TypeBuilder<CarCollisonHnadler>& t);

    void OnCollisionEnter(const engine::Collision& c) override;
};

}  // namespace roadside
