// The fuel station scene, headless: the cost of one frame with two customer cars on the road,
// with up to twenty, with the side businesses' cars and customers about, and ten minutes of
// play simulated as fast as the machine allows.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "game/business/ParkingCarSpwanHnadler.h"
#include "game/business/PlayerAgentHandler.h"
#include "game/fuel/SpawnCar.h"
#include "game/shell/PrefsConstants.h"
#include "kits/cardriver/CarAIDriver.h"

namespace {

using roadside::PrefsConstants;

constexpr float kFrame = 1.0f / 60.0f;

// A returning player whose task chain is finished: no opening, and the spawner keeps up to two
// customer cars on the road.
std::unique_ptr<engine::World> StationWorld() {
    engine::Log::SetConsole(false);
    engine::WorldOptions o;
    o.assetsDir = ROADSIDE_SOURCE_ASSETS;
    o.headless = true;
    auto world = std::make_unique<engine::World>(o);
    engine::Store& store = world->store();
    const std::vector<std::pair<std::string, int>> progress = {{PrefsConstants::FIRST_TIME_USE, 1},
                                                               {PrefsConstants::GAME_STARTINGANIMATION, 1},
                                                               {PrefsConstants::TOTAL_COINS, 2000},
                                                               {PrefsConstants::TOTAL_GAS, 500},
                                                               {PrefsConstants::Patrol_Task, 1},
                                                               {PrefsConstants::Trash_Task, 1},
                                                               {PrefsConstants::Gas_Order, 1},
                                                               {PrefsConstants::Shop_Mode_Unlock, 1},
                                                               {PrefsConstants::Resturant_Mode_Unlock, 1},
                                                               {PrefsConstants::All_Task_Done, 1},
                                                               {PrefsConstants::Total_Car_Gas, 12}};
    for (const auto& [key, value] : progress) store.SetInt(key, value);
    if (!world->sceneManager().LoadNow("GamePlay")) return nullptr;
    return world;
}

void BM_GamePlayFrameTwoCarsMoving(benchmark::State& state) {
    auto world = StationWorld();
    if (!world) {
        state.SkipWithError("the GamePlay scene did not load");
        return;
    }
    // The first car sets out at the start; the second follows two seconds behind it. The
    // measured frames end before the first one reaches the pump.
    world->StepSeconds(2);
    if (roadside::SpawnCar::instance) roadside::SpawnCar::instance->generateCar();
    world->StepFrames(2);
    if (!roadside::SpawnCar::instance || roadside::SpawnCar::instance->ActiveCrs != 2) {
        state.SkipWithError("expected two customer cars on the road");
        return;
    }
    for (auto _ : state) world->Step(kFrame);
    state.counters["cars"] = roadside::SpawnCar::instance->ActiveCrs;
}
BENCHMARK(BM_GamePlayFrameTwoCarsMoving)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The frame with many customer cars: N cars set out two seconds apart (past the spawn rule's
// limit of two), so they are spread along the road and queue at the pump while the frames are
// measured. Its growth per car is the cost the businesses multiply.
void BM_GamePlayFrameCustomerCars(benchmark::State& state) {
    auto world = StationWorld();
    if (!world || !roadside::SpawnCar::instance) {
        state.SkipWithError("the GamePlay scene did not load");
        return;
    }
    const int want = static_cast<int>(state.range(0));
    world->StepSeconds(2);
    while (roadside::SpawnCar::instance->ActiveCrs < want) {
        roadside::SpawnCar::instance->SpawnFirstCar();
        world->StepSeconds(2);
    }
    if (roadside::SpawnCar::instance->ActiveCrs != want) {
        state.SkipWithError("the customer cars did not all stay on the road");
        return;
    }
    for (auto _ : state) world->Step(kFrame);
    state.counters["cars"] = roadside::SpawnCar::instance->ActiveCrs;
}
BENCHMARK(BM_GamePlayFrameCustomerCars)
    ->Arg(2)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// The frame with the side businesses at work: the restaurant's and the shop's customer cars
// driving in on their wheels (`seconds` 8), or parked with their customers walking and seated
// (45), beside the fuel customers.
void BM_GamePlayFrameBusinesses(benchmark::State& state) {
    auto world = StationWorld();
    if (!world || !roadside::ParkingCarSpwanHnadler::instance) {
        state.SkipWithError("the GamePlay scene did not load with its parking service");
        return;
    }
    world->StepSeconds(static_cast<double>(state.range(0)));
    auto* spawner = roadside::ParkingCarSpwanHnadler::instance.get();
    if (spawner->ResturentActiveCar != 1 || spawner->ShopActiveCars != 1) {
        state.SkipWithError("expected one restaurant and one shop customer car");
        return;
    }
    for (auto _ : state) world->Step(kFrame);
    state.counters["driven"] = static_cast<double>(world->FindObjectsOfType<kits::CarAIDriver>().size());
    state.counters["walking"] =
        static_cast<double>(world->FindObjectsOfType<roadside::PlayerAgentHandler>().size());
}
BENCHMARK(BM_GamePlayFrameBusinesses)->Arg(8)->Arg(45)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_GamePlayTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = StationWorld();
        state.ResumeTiming();
        if (!world) {
            state.SkipWithError("the GamePlay scene did not load");
            return;
        }
        // Nobody serves: cars come, wait out their 90 s and drive off, litter comes and goes.
        world->StepFrames(10 * 60 * 60);
        state.PauseTiming();
        state.counters["unserved"] = world->store().GetInt(PrefsConstants::Total_Cars_Without_Served);
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GamePlayTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
