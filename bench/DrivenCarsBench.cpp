// Customer cars on their wheels: eight parking-service cars driven by the car-physics kit's AI
// along the station's own parking routes, headless. Measured: one frame (physics steps with the
// raycast vehicles, the drivers' planning and obstacle rays), against the same scene without
// them.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "game/business/CarCollisonHnadler.h"
#include "game/business/CarParkingHandler.h"
#include "game/business/ParkingCarSpwanHnadler.h"
#include "game/shell/PrefsConstants.h"
#include "kits/cardriver/CarAIDriver.h"
#include "kits/traffic/WaypointPath.h"

namespace {

using roadside::PrefsConstants;

constexpr float kFrame = 1.0f / 60.0f;

// The station with its businesses not bought, so that only the benchmark's cars drive the lot.
std::unique_ptr<engine::World> Station() {
    engine::Log::SetConsole(false);
    engine::WorldOptions o;
    o.assetsDir = ROADSIDE_SOURCE_ASSETS;
    o.headless = true;
    auto world = std::make_unique<engine::World>(o);
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{
             {PrefsConstants::FIRST_TIME_USE, 1}, {PrefsConstants::GAME_STARTINGANIMATION, 1}})
        world->store().SetInt(key, value);
    if (!world->sceneManager().LoadNow("GamePlay")) return nullptr;
    world->StepSeconds(1);
    return world;
}

// `count` restaurant cars on the parking routes (every other one to the bay lane, the rest
// past the bays), in a column on the road in.
int SendCars(engine::World& world, int count) {
    auto* spawner = roadside::ParkingCarSpwanHnadler::instance.get();
    if (!spawner || spawner->ParkingCars.empty()) return 0;
    const engine::GameObject& original = *spawner->ParkingCars[0];
    auto* parking = original.GetComponent<roadside::CarParkingHandler>();
    std::vector<kits::WaypointPath*> routes = {parking->WayPoints[0].get(), parking->NoPrkingWayPoints.get()};
    int sent = 0;
    for (int i = 0; i < count; ++i) {
        kits::WaypointPath* route = routes[static_cast<size_t>(i) % routes.size()];
        // In a column up the road in, 11 m apart, each heading for the route's first point.
        const engine::Vec3 at = route->Point(0) + engine::Vec3(0, 0.4f, 11.0f * static_cast<float>(i + 1));
        engine::GameObject* car = world.Instantiate(original, at, engine::Quat(1, 0, 0, 0));
        car->SetActive(true);
        // Driving only: no bay, no bump-out, so every car stays on the road while measured.
        car->GetComponent<roadside::CarParkingHandler>()->SetEnabled(false);
        car->GetComponent<roadside::CarCollisonHnadler>()->SetEnabled(false);
        auto* ai = car->GetComponent<kits::CarAIDriver>();
        ai->SetRoute(route);
        ai->FollowWaypoints();
        ++sent;
    }
    return sent;
}

void BM_StationFrameWithoutDrivenCars(benchmark::State& state) {
    auto world = Station();
    if (!world) {
        state.SkipWithError("the GamePlay scene did not load");
        return;
    }
    for (auto _ : state) world->Step(kFrame);
}
BENCHMARK(BM_StationFrameWithoutDrivenCars)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_StationFrameEightDrivenCars(benchmark::State& state) {
    auto world = Station();
    if (!world || SendCars(*world, 8) != 8) {
        state.SkipWithError("the GamePlay scene did not load with its parking cars");
        return;
    }
    world->StepSeconds(2);  // up to speed; the measured frames end before the column reaches the lot
    for (auto _ : state) world->Step(kFrame);
    int moving = 0;
    for (auto* ai : world->FindObjectsOfType<kits::CarAIDriver>())
        if (glm::length(ai->GetComponent<engine::Rigidbody>()->velocity) > 1.0f) ++moving;
    state.counters["moving"] = moving;
}
BENCHMARK(BM_StationFrameEightDrivenCars)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
