#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Random;
}  // namespace engine

namespace roadside {

class WashHandler;

// Brings a dirty car to the wash bay every few minutes once the wash is bought, places the
// player in the bay with the water gun when they walk into the entrance, and puts them
// outside again when the car is clean.
class WashCarSpawnHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<WashCarSpawnHandler> instance;

    static constexpr float FirstCarAfterPurchase = 30;
    static constexpr float FirstCarAfterStart = 60;
    static constexpr float NextCarAfterWash = 120;
    static constexpr float ArriveMsgSeconds = 5;

    std::vector<engine::Ref<engine::GameObject>> SpawnCar;
    engine::Ref<engine::GameObject> WashCar;
    engine::Ref<engine::Transform> spawnpos;
    engine::Ref<engine::GameObject> WashGun;
    engine::Ref<engine::GameObject> EnteranceTrigger;
    engine::Ref<engine::GameObject> CarArriveMsg;
    engine::Ref<engine::Transform> WashCarInsidePos;
    engine::Ref<engine::Transform> OutsidePos;
    std::string OriganlTexture;  // image path under assets
    engine::Ref<WashHandler> washhandler;

    static void Bind(engine::TypeBuilder<WashCarSpawnHandler>& t);

    void Awake() override;
    void Start() override;

    void SpawnFirstCar();
    void SpawnWashingCar();
    void EnterCarWashStation();
    void ExitCarWashStation();
    void HideMsg();

    // The body of the car now at the wash, or null.
    engine::GameObject* WashBody() const;

  private:
    // Its own draws, seeded from the run's seed, so they do not shift the draws of the rest of
    // the station (a customer's amount, a car's colour) from run to run.
    engine::Random& Dice();
    std::shared_ptr<engine::Random> dice_;
};

}  // namespace roadside
