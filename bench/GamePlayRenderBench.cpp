// The station as a player sees it: the GamePlay scene with a customer car at the pump, drawn
// through the real renderers (3D view and HUD) at 1280x720 and 1920x1080, GPU work included
// (glFinish). Run under Xvfb on the software rasteriser with the thread count pinned, e.g.
//   LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/GamePlayRenderBench
// The median of the repetitions is the figure to quote against the 16.7 ms frame budget;
// the last case, without shadows, shows their share.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/Light.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Screen.h"
#include "game/fuel/SpawnCar.h"
#include "game/shell/PrefsConstants.h"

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

void BM_GamePlayFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Rig rig;
    if (!OpenRig(rig, width, height, state)) return;
    auto world = StationWorld();
    if (!world) {
        state.SkipWithError("the GamePlay scene did not load");
        return;
    }
    // The third argument turns the sun's shadows off, to show what they cost.
    if (state.range(2) == 0)
        for (engine::Light* l : world->FindObjectsOfType<engine::Light>()) l->shadows = false;
    // Warm-up: meshes and textures reach the GPU before timing starts.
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
BENCHMARK(BM_GamePlayFrame)
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 1})
    ->Args({1280, 720, 0})
    ->Iterations(120)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
