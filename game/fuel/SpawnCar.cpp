#include "game/fuel/SpawnCar.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/shell/PrefsConstants.h"
#include "kits/traffic/PathFollower.h"

namespace roadside {

ENGINE_REGISTER(SpawnCar);

void SpawnCar::Bind(engine::TypeBuilder<SpawnCar>& t) {
    t.field("car", &SpawnCar::car);
    t.field("referenceCar", &SpawnCar::referenceCar).required();
    t.field("ActiveCrs", &SpawnCar::ActiveCrs);
    t.op("generateCar", &SpawnCar::generateCar);
    t.op("FirstTimeCarGenerate", &SpawnCar::FirstTimeCarGenerate);
    t.op("SpawnFirstCar", &SpawnCar::SpawnFirstCar);
}

void SpawnCar::Awake() {
    instance = this;
}

void SpawnCar::Start() {
    // On the very first play the station director asks for the first car after its opening.
    if (engine::World::Current().store().GetInt(PrefsConstants::GAME_STARTINGANIMATION) == 1) generateCar();
}

bool SpawnCar::MaySpawn() const {
    auto& store = engine::World::Current().store();
    int filled = store.GetInt(PrefsConstants::Total_Car_Gas, 0);
    if (store.GetInt(PrefsConstants::All_Task_Done) != 1) {
        // While the task chain runs the station stays quiet: with the restaurant bought no car
        // comes once one was filled, otherwise one at a time after the first fill.
        if (store.GetInt(PrefsConstants::Resturant_Mode_Unlock) != 0) {
            if (filled > 0) return false;
        } else if (filled >= 1 && ActiveCrs >= 1) {
            return false;
        }
    }
    return ActiveCrs <= 1;
}

void SpawnCar::generateCar() {
    if (!MaySpawn()) return;
    // A list with holes (a template removed from the scene) must not spawn nothing forever:
    // pick among the templates that are still there.
    std::vector<engine::GameObject*> live;
    for (auto& c : car)
        if (c) live.push_back(c.get());
    if (live.empty()) return;
    int pick = engine::World::Current().random().Range(0, static_cast<int>(live.size()));
    if (Spawn(*live[pick])) ActiveCrs += 1;
}

void SpawnCar::FirstTimeCarGenerate() {
    Invoke("SpawnFirstCar", FirstCarDelay);
}

void SpawnCar::SpawnFirstCar() {
    if (car.empty() || !car.front()) return;
    if (Spawn(*car.front())) ActiveCrs += 1;
}

engine::GameObject* SpawnCar::Spawn(const engine::GameObject& original) {
    if (!referenceCar) return nullptr;
    engine::Transform& at = referenceCar->transform();
    engine::GameObject* made = engine::World::Current().Instantiate(original, at.position(), at.rotation());
    // Templates usually wait inactive in the scene; the copy is a car on the road.
    made->SetActive(true);
    if (auto* follower = made->GetComponent<kits::PathFollower>()) follower->CopyRouteFrom(*referenceCar);
    return made;
}

}  // namespace roadside
