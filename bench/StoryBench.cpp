// The story's cost in the fuel station scene, headless: a frame while the intro plays (the
// conversation typing, both characters animating, the cut-scene camera turning), a frame with
// the guidance line routing to the pump, and the same station with neither for comparison.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "game/shell/PrefsConstants.h"

namespace {

using roadside::PrefsConstants;

constexpr float kFrame = 1.0f / 60.0f;

// A returning player who has seen the intro; `fuelTaskDone` decides whether the first task,
// and with it the guidance to the pump, is still open.
std::unique_ptr<engine::World> Station(bool fuelTaskDone) {
    engine::Log::SetConsole(false);
    engine::WorldOptions o;
    o.assetsDir = ROADSIDE_SOURCE_ASSETS;
    o.headless = true;
    auto world = std::make_unique<engine::World>(o);
    engine::Store& store = world->store();
    const std::vector<std::pair<std::string, int>> progress = {
        {PrefsConstants::FIRST_TIME_USE, 1},
        {PrefsConstants::GAME_STARTINGANIMATION, 1},
        {PrefsConstants::FIRST_TIME_USE + "StartinAnim", 1},
        {PrefsConstants::Patrol_Task, fuelTaskDone ? 1 : 0},
        {PrefsConstants::SHOW_HELP, 1}};
    for (const auto& [key, value] : progress) store.SetInt(key, value);
    if (!world->sceneManager().LoadNow("GamePlay")) return nullptr;
    return world;
}

// Frames 5 to 6 s into the intro: the old hand talking, the avatar standing, the camera posed.
void BM_StationFrameDuringIntro(benchmark::State& state) {
    auto world = Station(true);
    if (!world) {
        state.SkipWithError("the GamePlay scene did not load");
        return;
    }
    world->StepSeconds(5);
    for (auto _ : state) world->Step(kFrame);
}
BENCHMARK(BM_StationFrameDuringIntro)->Iterations(60)->Unit(benchmark::kMicrosecond);

// After the intro, with the guidance line recomputing its route each second (and the
// footprints stepping), or with the fuel task done and no guidance at all.
void BM_StationFrameAfterIntro(benchmark::State& state) {
    const bool guided = state.range(0) == 1;
    auto world = Station(!guided);
    if (!world) {
        state.SkipWithError("the GamePlay scene did not load");
        return;
    }
    world->StepSeconds(16);
    for (auto _ : state) world->Step(kFrame);
    state.SetLabel(guided ? "guidance to the pump" : "no guidance");
}
BENCHMARK(BM_StationFrameAfterIntro)->Arg(1)->Arg(0)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
