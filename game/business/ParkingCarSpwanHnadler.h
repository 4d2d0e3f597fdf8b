#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Sends the customer cars of the restaurant and the shop: at most one of each kind on the way
// or parked at a time, restaurant cars once the restaurant is bought, shop cars once the shop
// is. A car removed at the end of its drive (or for bumping about) brings the next of its kind
// five seconds later.
class ParkingCarSpwanHnadler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<ParkingCarSpwanHnadler> instance;

    static constexpr float SpawnDelay = 1.0f;
    static constexpr float NextCarDelay = 5.0f;

    std::vector<engine::Ref<engine::GameObject>> ParkingCars;
    std::vector<engine::Ref<engine::GameObject>> ShopParkingCars;
    engine::Ref<engine::Transform> CarSpwanPOs;
    engine::Ref<engine::Transform> carSpawnPos2;
    engine::Ref<engine::GameObject> Parkingcar;
    engine::Ref<engine::GameObject> ShopParkingcar;
    int ResturentActiveCar = 0;
    int ShopActiveCars = 0;

    static void Bind(engine::TypeBuilder<ParkingCarSpwanHnadler>& t);

    void Awake() override;
    void Start() override;

    void SpawnCar();
    void GenrateParkingCar();
    void ActivateCar();
    void DeactivateCar();
    void Activate();

    // The end of a customer car's drive: it leaves the scene, its kind's count drops and the
    // next car of that kind is asked for. A car already gone counts once only.
    void RemoveCar(engine::GameObject& car, bool shop);

  private:
    // Drops templates that cannot drive or carry a customer, naming them.
    void CheckTemplates(std::vector<engine::Ref<engine::GameObject>>& templates, const char* field);
    engine::GameObject* Send(const std::vector<engine::Ref<engine::GameObject>>& templates,
                             const engine::Ref<engine::Transform>& at);
};

}  // namespace roadside
