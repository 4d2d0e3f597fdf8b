#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Collider;
}  // namespace engine

namespace roadside {

// The pump's arrival volume: takes in the customer car that drives into it, holds it at the
// pump, lets its driver out, announces it, starts its waiting timer once the first task is done
// and draws the amount the customer wants.
class GasStationStop : public engine::Component {
  public:
    // Taken at creation only when none is set yet.
    static inline engine::Ref<GasStationStop> instance;

    static constexpr float ArriveTextSeconds = 10.0f;
    // The customer's amount is drawn from MinAmount to MaxAmount inclusive.
    static constexpr int MinAmount = 10;
    static constexpr int MaxAmount = 19;

    // The car at the pump, the one every service step acts on.
    engine::Ref<engine::GameObject> currentcarin;
    // The arrival message, shown for 10 s.
    engine::Ref<engine::GameObject> CarArriveText;
    // Blocking object, active while a car is held at the pump.
    engine::Ref<engine::GameObject> StopCollider;

    static void Bind(engine::TypeBuilder<GasStationStop>& t);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Routine CarText();

    // Takes `car` in at the pump when it is a customer car that has not been served or taken
    // in before; false when it is ignored.
    bool TakeIn(engine::GameObject& car);
};

}  // namespace roadside
