#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace kits {
class PathFollower;
}  // namespace kits

namespace roadside {

// The customer-car spawner at the start of the road. It keeps the number of customer cars
// alive and applies the spawn rule: while the task chain runs the station is kept quiet, after
// it up to two cars are on the road at a time.
class SpawnCar : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<SpawnCar> instance;

    static constexpr float FirstCarDelay = 5.0f;

    // Car templates; the first one is the tutorial's first car.
    std::vector<engine::Ref<engine::GameObject>> car;
    // Placed at the spawn point: a new car takes its pose and copies its route.
    engine::Ref<kits::PathFollower> referenceCar;
    // Customer cars now alive (spawned and not yet gone at the end of the road).
    int ActiveCrs = 0;

    static void Bind(engine::TypeBuilder<SpawnCar>& t);

    void Awake() override;
    void Start() override;

    // Spawns a car when the spawn rule allows.
    void generateCar();
    // Asks for the tutorial's first car 5 s from now.
    void FirstTimeCarGenerate();
    // Spawns the first template, whatever the rule says.
    void SpawnFirstCar();

    // Whether the rule lets a car be spawned now.
    bool MaySpawn() const;

  private:
    engine::GameObject* Spawn(const engine::GameObject& original);
};

}  // namespace roadside
