#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Component;
class GameObject;
}  // namespace engine

namespace roadside {

// What the restaurant's and the shop's parking bays share: taking a car in, showing and
// hiding its cash point, sending it on and freeing the bay. Each bay component keeps its own
// fields and class-wide reference and hands them in.
class ParkingBay {
  public:
    ParkingBay() = delete;

    static constexpr float DriverDelay = 2.0f;
    static constexpr float MsgSeconds = 3.0f;

    // A car entering the bay's trigger; true when it was taken in.
    static bool Enter(engine::Component& bay, engine::Collider& other, const std::string& tag,
                      bool& isParking, engine::Ref<engine::GameObject>& parkingCar);
    static void ActiveCashPoint(engine::Component& bay, engine::GameObject* parkingCar);
    static void DisActiveCashPoint(engine::GameObject* parkingCar);
    static void ParkingTimeComplete(engine::Ref<engine::GameObject>& parkingCar);
    static void IsParkingChange(bool& isParking);
    static void DisActiveMsg();
    // Two seconds after parking: the customer gets out.
    static void Driver(engine::GameObject* parkingCar);
};

}  // namespace roadside
