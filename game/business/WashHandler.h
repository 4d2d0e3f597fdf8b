#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "game/business/Gun.h"

namespace kits {
class PaintBetween;
class PaintSphere;
}  // namespace kits

namespace roadside {

// The water gun of the wash bay: which gun and nozzle are in use, the water stream and its
// splash where it hits, the painting of the clean skin over the car's dirt along the water,
// and the progress check that finishes the car once enough of it is clean.
class WashHandler : public engine::Component {
  public:
    // Taken at creation only when no live handler is registered.
    static inline engine::Ref<WashHandler> Instance;

    static constexpr float RayLength = 10;
    static constexpr float WaterScrollSpeed = 2;
    static constexpr float SetUpSeconds = 3;
    static constexpr float FirstCheck = 1;
    static constexpr float CheckEvery = 0.5f;
    // The progress shown is three times the painted share; past this the car is clean.
    static constexpr float ShownPerShare = 3;
    static constexpr float DoneAbove = 0.8f;
    static constexpr int WashCoins = 10;
    static constexpr int WashRp = 5;

    engine::Ref<engine::Transform> FPSCamera;
    engine::Material WaterMaterial;
    engine::Ref<engine::GameObject> Splash;
    engine::Ref<engine::GameObject> splashParticle;
    std::vector<Gun> WaterGuns;
    std::vector<int> GunOrder;
    int currentIndex = 0;
    int curretNozzleIndex = 0;
    bool isNozzleActive = false;
    bool isComplete = false;
    engine::Ref<engine::GameObject> WashingDoneTick;
    bool washdone = false;

    static void Bind(engine::TypeBuilder<WashHandler>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    void ToggleGun();
    void ToggleGun(int index);
    void ToggleNozzle(int index);
    void ToggleWater();
    void CloseNozzle();
    void ToggleSplash(bool toggle);
    void CompletePress();
    void Initialize();
    void CheckWash();

  private:
    engine::Routine SetUp();
    void SetLevelModel();
    void Finish();
    Gun* CurrentGun();
    StreamDetails* CurrentStream();
    kits::PaintBetween* Painter();
    void AimStream(bool hit, const engine::Vec3& at);
    int StoredGunIndex() const;
};

}  // namespace roadside
