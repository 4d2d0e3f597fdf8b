#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The shop's parking bay: a trigger that takes in a car tagged "ShopParkingCar", holds it still
// (kinematic) and lets its customer out two seconds later. The scene's event lists show and
// hide the car's cash point, send it on and free the bay.
class ParkingPointHandler2 : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<ParkingPointHandler2> insatnce;

    bool isParking = false;
    engine::Ref<engine::GameObject> ParkingCar;
    // Read by nothing; the scene's timing lives in its event lists.
    float ParkingTime = 0;

    static void Bind(engine::TypeBuilder<ParkingPointHandler2>& t);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ActiveCashPoint();
    void DisActiveCashPoint();
    void ParkingTimeComplete();
    void IsParkingChange();
    void Driver();
    void DisActiveMsg();
};

}  // namespace roadside
