#pragma once

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace roadside {

// What the tanker's volumes (`truckstop`, `truckpoint`, `truckpoint1`) make of a collider that
// enters them: vehicles are tagged "Car", on the collider itself or on the vehicle's body.
class TankerVolume {
  public:
    TankerVolume() = delete;

    static bool IsCar(const engine::Collider& other);
    // The whole vehicle: the object of the rigid body that carries the collider, else the
    // collider's own object.
    static engine::GameObject& VehicleOf(const engine::Collider& other);
};

}  // namespace roadside
