// The station as a player sees it: the GamePlay scene with a customer car at the pump, drawn
// through the real renderers (3D view and HUD) at 1280x720 and 1920x1080, GPU work included
// (glFinish). Run under Xvfb on the software rasteriser with the thread count pinned, e.g.
//   LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/GamePlayRenderBench
// With BENCH_PICTURES=DIR set, the last frame of each case is written there as a PNG, to see
// what was timed.
// The median of the repetitions is the figure to quote against the 16.7 ms frame budget;
// the case without shadows shows their share, and the turning one the cost of redrawing the
// still casters' shadow depth as the view moves.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <cmath>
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
#include "engine/render/ScreenCapture.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Screen.h"
#include "game/fuel/FirstPersonController.h"
#include "game/fuel/GasStationStop.h"
#include "game/shell/PrefsConstants.h"
#include "game/story/StartingAnimHandler.h"

namespace {

using roadside::PrefsConstants;

constexpr float kFrame = 1.0f / 60.0f;

struct Rig {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GpuTextureCache> textures;
    std::unique_ptr<engine::SceneRenderer> scene;
    std::unique_ptr<engine::UiRenderer> ui;
};

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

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

// A returning player in the endless station, past the intro, standing by the pump island and
// looking at the first customer's car at the pump (the forecourt look-check shot).
std::unique_ptr<engine::World> StationWorld() {
    engine::Log::SetConsole(false);
    engine::WorldOptions o;
    o.assetsDir = ROADSIDE_SOURCE_ASSETS;
    o.headless = false;
    auto world = std::make_unique<engine::World>(o);
    engine::Store& store = world->store();
    const std::vector<std::pair<std::string, int>> progress = {{PrefsConstants::FIRST_TIME_USE, 1},
                                                               {PrefsConstants::FREE_MODE, 1},
                                                               {PrefsConstants::GAME_STARTINGANIMATION, 1},
                                                               {roadside::StartingAnimHandler::SeenKey(), 1},
                                                               {PrefsConstants::FREE_MODE, 1},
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
    world->StepFrames(2);
    for (auto* intro : world->FindObjectsOfType<roadside::StartingAnimHandler>()) intro->skipBtnPressed();
    world->StepSeconds(3);
    // The first customer pulls up.
    for (int i = 0; i < 60 * 60; ++i) {
        if (roadside::GasStationStop::instance && roadside::GasStationStop::instance->currentcarin) break;
        world->Step(kFrame);
    }
    // ... and comes to rest there.
    if (roadside::GasStationStop::instance && roadside::GasStationStop::instance->currentcarin) {
        engine::GameObject* car = roadside::GasStationStop::instance->currentcarin.get();
        engine::Vec3 last = car->transform().position();
        for (int still = 0, i = 0; still < 60 && i < 60 * 30; ++i) {
            world->Step(kFrame);
            const engine::Vec3 now = car->transform().position();
            still = glm::distance(now, last) < 1e-4f ? still + 1 : 0;
            last = now;
        }
    }
    engine::GameObject* player = world->FindWithTag("Player");
    engine::GameObject* stand = world->Find("PumpStand");
    auto* walker = player ? player->GetComponent<roadside::FirstPersonController>() : nullptr;
    if (!walker || !stand || !roadside::GasStationStop::instance ||
        !roadside::GasStationStop::instance->currentcarin)
        return nullptr;
    // Four metres from the car, on the pump island's side.
    const engine::Vec3 car = roadside::GasStationStop::instance->currentcarin->transform().position();
    engine::Vec3 away = stand->transform().position() - car;
    away.y = 0;
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : engine::Vec3(1, 0, 0);
    engine::Vec3 at = car + away * 4.0f;
    at.y = player->transform().position().y;
    player->transform().SetPosition(at);
    const engine::Vec3 to = car - at;
    walker->SetLook(glm::degrees(std::atan2(-to.x, -to.z)), -15);
    world->StepSeconds(0.5f);
    return world;
}

void BM_GamePlayFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Rig rig;
    if (!OpenRig(rig, width, height, state)) return;
    auto world = StationWorld();
    if (!world) {
        state.SkipWithError("the GamePlay scene did not load, or no car came to the pump");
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
    // CPU time of the whole process (the rasteriser's threads too) per frame: steadier than the
    // wall clock on a machine shared with other work.
    const double cpuBefore = ProcessCpuSeconds();
    // The fourth argument turns the view half a degree a frame (a player looking round), so the
    // shadow square moves and the still casters' depth is drawn again every few frames.
    auto* walker = state.range(3)
                       ? world->FindWithTag("Player")->GetComponent<roadside::FirstPersonController>()
                       : nullptr;
    for (auto _ : state) {
        if (walker) walker->SetLook(walker->yaw() + 0.5f, walker->pitch());
        world->Step(kFrame);
        rig.scene->Render(*world, width, height);
        rig.ui->Render(*world, width, height, kFrame);
        glFinish();
        rig.window->Swap();
    }
    state.counters["process_cpu_ms"] =
        (ProcessCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
    if (const char* dir = std::getenv("BENCH_PICTURES")) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        rig.scene->Render(*world, width, height);
        rig.ui->Render(*world, width, height, kFrame);
        if (rig.window->ReadPixels(rgba, w, h))
            engine::ScreenCapture::WritePng(std::string(dir) + "/frame-" + std::to_string(width) + "x" +
                                                std::to_string(height) + "-shadows" +
                                                std::to_string(state.range(2)) + "-turning" +
                                                std::to_string(state.range(3)) + ".png",
                                            w, h, rgba, nullptr);
    }
    state.counters["draws"] = rig.scene->stats().drawCalls;
    state.counters["objects"] = rig.scene->stats().objects;
    state.counters["triangles"] = static_cast<double>(rig.scene->stats().triangles);
    state.counters["casters"] = rig.scene->stats().shadowCasters;
    state.counters["still_casters"] = rig.scene->stats().stillCasters;
}
BENCHMARK(BM_GamePlayFrame)
    ->Args({1280, 720, 1, 0})
    ->Args({1920, 1080, 1, 0})
    ->Args({1280, 720, 0, 0})
    ->Args({1280, 720, 1, 1})
    ->Iterations(120)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
