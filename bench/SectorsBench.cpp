// What the station's scenery sectors save: the GamePlay frame drawn through the real renderers
// at 1280x720 with the sectors as the attendant's position leaves them, against the same frame
// with every sector forced on. Two places: the forecourt by the pump (the restaurant's interior
// is off) and the corner behind the restaurant's front door (the road's trees and lamps are off).
// Run from an optimised build under Xvfb on the software rasteriser, e.g.
//   LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/SectorsBench
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Screen.h"
#include "game/fuel/SpawnCar.h"
#include "game/shell/PrefsConstants.h"
#include "game/story/PerformanceHandler.h"

namespace {

using roadside::PrefsConstants;

constexpr float kFrame = 1.0f / 60.0f;

struct Rig {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GpuTextureCache> textures;
    std::unique_ptr<engine::SceneRenderer> scene;
    std::unique_ptr<engine::UiRenderer> ui;
};

bool OpenRig(Rig& rig, int width, int height, benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowConfig cfg;
    cfg.vsync = false;
    cfg.resizable = false;
    cfg.width = width;
    cfg.height = height;
    std::string why;
    rig.window = engine::Window::Open(cfg, &why);
    if (!rig.window) {
        state.SkipWithError(("no GL: " + why).c_str());
        return false;
    }
    engine::Screen::SetSize(width, height);
    rig.textures = std::make_unique<engine::GpuTextureCache>();
    rig.scene = std::make_unique<engine::SceneRenderer>(*rig.textures);
    rig.ui = std::make_unique<engine::UiRenderer>(*rig.textures);
    return rig.scene->ok() && rig.ui->ok();
}

// A returning player mid-shift: the first customer car has pulled up at the pump.
std::unique_ptr<engine::World> StationWorld() {
    engine::Log::SetConsole(false);
    engine::WorldOptions o;
    o.assetsDir = ROADSIDE_SOURCE_ASSETS;
    o.headless = false;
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
    world->StepSeconds(20);
    return world;
}

// arg 0: the place (0 forecourt, 1 behind the restaurant's front door); arg 1: 1 sectors as
// switched, 0 every sector on.
void BM_SectorsFrame(benchmark::State& state) {
    constexpr int width = 1280, height = 720;
    Rig rig;
    if (!OpenRig(rig, width, height, state)) return;
    auto world = StationWorld();
    if (!world) {
        state.SkipWithError("the GamePlay scene did not load");
        return;
    }
    engine::GameObject* player = world->Find("Player");
    roadside::PerformanceHandler* sectors = roadside::PerformanceHandler::Instance.get();
    if (!player || !sectors) {
        state.SkipWithError("the scene has no player or no sectors");
        return;
    }
    // Facing the way the attendant looks from there: the restaurant, or out of its front door.
    if (state.range(0) == 0) {
        player->transform().SetPosition({-4.0f, 0.0f, -6.0f});
        player->transform().SetEulerAngles({0.0f, 40.0f, 0.0f});
    } else {
        player->transform().SetPosition({-10.8f, 0.0f, 15.2f});
        player->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    }
    for (int i = 0; i < 10; ++i) world->Step(kFrame);  // the volumes see the move
    if (state.range(1) == 0) sectors->sectorsSetActive(true);
    for (int i = 0; i < 5; ++i) {
        world->Step(kFrame);
        rig.scene->Render(*world, width, height);
        rig.ui->Render(*world, width, height, kFrame);
        glFinish();
    }
    for (auto _ : state) {
        world->Step(kFrame);
        rig.scene->Render(*world, width, height);
        rig.ui->Render(*world, width, height, kFrame);
        glFinish();
        rig.window->Swap();
    }
    state.counters["draws"] = rig.scene->stats().drawCalls;
    state.counters["objects"] = rig.scene->stats().objects;
    state.counters["triangles"] = static_cast<double>(rig.scene->stats().triangles);
}
BENCHMARK(BM_SectorsFrame)
    ->ArgNames({"place", "sectors"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(120)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
