// Cost of one displayed frame at 1280x720: a world of ~500 lit primitives and a busy HUD
// drawn through the real renderers, GPU work included (glFinish). Needs GL: under Xvfb
// (xvfb-run -a -s "-screen 0 1280x720x24" build/bench/RenderBench) or, without any X
// server, through SDL's offscreen driver (SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Times whole displayed frames in a real GL window, as a bare 3D street or with a HUD on top. The
// builders derive everything from loop indices, so each run draws the same picture. A rig holds
// the window, texture cache and renderers, and one shared loop steps the world, draws it, waits
// for the GPU and swaps. The window has to open before the cache and renderers are made; if it
// can't, the benchmark is skipped with the reason.
void BuildStreet(World& w, int primitives) {
    auto* cam = w.CreateGameObject("Main Camera")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 6, 30});
    cam->transform().SetEulerAngles({-12, 0, 0});
    w.CreateGameObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles({-50, 35, 0});
    auto* rs = w.CreateGameObject("Look")->AddComponent<RenderSettings>();
    rs->fog = true;
    GameObject* ground = w.CreateGameObject("Ground");
    ground->transform().SetLocalScale({10, 1, 10});
    ground->AddComponent<MeshRenderer>()->mesh = "plane";
    const char* meshes[] = {"box", "sphere", "cylinder", "capsule"};
    for (int i = 0; i < primitives; ++i) {
        GameObject* go = w.CreateGameObject("Prop" + std::to_string(i));
        // Rows of 25 props, 2 units apart, with each row 2.5 further back. Prop 0 stands at x =
        // -24, z = 20, and prop 499 at x = 24, z = -27.5.
        go->transform().SetPosition(
            {static_cast<float>(i % 25) * 2.0f - 24, 0.6f, -static_cast<float>(i / 25) * 2.5f + 20});
        go->transform().SetEulerAngles({0, static_cast<float>(i * 17 % 360), 0});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = meshes[i % 4];
        // The channels cycle with periods 7, 5 and 3, so a colour repeats only after 105 props,
        // and none falls below 0.3. Prop 3 gets 0.65, 0.825 and 0.3.
        r->color =
            Color(0.3f + 0.7f * static_cast<float>(i % 7) / 6, 0.3f + 0.7f * static_cast<float>(i % 5) / 4,
                  0.3f + 0.7f * static_cast<float>(i % 3) / 2);
        r->outline = i % 50 == 0;
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* go = w.CreateGameObject("Stain" + std::to_string(i));
        go->transform().SetPosition({static_cast<float>(i) * 2 - 20, 0, 24});
        go->AddComponent<SpriteRenderer>()->color = Color(0.1f, 0.1f, 0.1f, 0.5f);
    }
    auto* path = w.CreateGameObject("Path")->AddComponent<LineRenderer>();
    // A path weaving up to 8 units to either side, from z = 25 back to z = -18.5, raised slightly
    // above y = 0.
    for (int i = 0; i < 30; ++i) path->positions.push_back({std::sin(i * 0.3f) * 8, 0.05f, 25 - i * 1.5f});
}

// Panels of buttons with labels, gauges and bars over the whole screen.
void BuildHud(World& w, int buttons) {
    GameObject* root = w.CreateGameObject("HUD");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    for (int i = 0; i < buttons; ++i) {
        GameObject* b = w.CreateGameObject("Button" + std::to_string(i), &root->transform());
        auto* rt = b->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        // The remainders scatter the buttons without random numbers and keep them on screen: at
        // most 1179 + 100 across and 659 + 44 up fit in 1280 x 720 at a scale of one. Button 13
        // lands at 81, 29.
        rt->anchoredPosition = {static_cast<float>((i * 97) % 1180), static_cast<float>((i * 53) % 660)};
        rt->sizeDelta = {100, 44};
        auto* img = b->AddComponent<Image>();
        img->color = Color(0.1f, 0.2f, 0.4f, 0.8f);
        // Every fifth button is a partly filled gauge, radial for multiples of ten and horizontal
        // for the rest, so 120 buttons give 12 of each.
        if (i % 5 == 0) {
            img->type = Image::Type::Filled;
            img->fillMethod = i % 10 == 0 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
            img->fillAmount = 0.6f;
        }
        b->AddComponent<Button>();
        GameObject* label = w.CreateGameObject("Label", &b->transform());
        label->AddComponent<RectTransform>()->Stretch();
        auto* text = label->AddComponent<Text>();
        text->fontSize = 18;
        text->alignment = Text::TextAnchor::MiddleCenter;
        text->SetText("Fuel <color=#FFD040>" + std::to_string(i) + "</color> L");
    }
}

// Members are destroyed in reverse order, which the renderers rely on: they go before the texture
// cache they were built with, and the window goes last.
struct Rig {
    std::unique_ptr<Window> window;
    std::unique_ptr<GpuTextureCache> textures;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
};

bool OpenRig(Rig& rig, benchmark::State& state) {
    // The final 0 leaves a driver already chosen in the environment untouched.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowConfig cfg;
    // With vsync on, the swap would wait for the display and the result would show its refresh
    // rate instead of the work done.
    cfg.vsync = false;
    cfg.resizable = false;
    std::string why;
    rig.window = Window::Open(cfg, &why);
    if (!rig.window) {
        state.SkipWithError(("no GL: " + why).c_str());
        return false;
    }
    Screen::SetSize(1280, 720);
    rig.textures = std::make_unique<GpuTextureCache>();
    rig.scene = std::make_unique<SceneRenderer>(*rig.textures);
    rig.ui = std::make_unique<UiRenderer>(*rig.textures);
    return true;
}

void RunFrames(benchmark::State& state, bool withHud) {
    Rig rig;
    if (!OpenRig(rig, state)) return;
    // Declared after the rig, so the world is torn down while the window and renderers still
    // exist.
    World world;
    BuildStreet(world, static_cast<int>(state.range(0)));
    if (withHud) BuildHud(world, 120);
    for (auto _ : state) {
        world.Step(1.0f / 60);
        rig.scene->Render(world, 1280, 720);
        if (withHud) rig.ui->Render(world, 1280, 720, 1.0f / 60);
        // Blocks until the GPU has finished the frame; otherwise the time would cover little more
        // than handing over the commands.
        glFinish();
        rig.window->Swap();
    }
    state.counters["draws"] = rig.scene->stats().drawCalls + rig.ui->stats().drawCommands;
    state.counters["drawn"] = rig.scene->stats().objects;
    state.counters["uiGraphics"] = rig.ui->stats().graphics;
}

void BM_Frame3D(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_FrameWithHud(benchmark::State& state) {
    RunFrames(state, true);
}

// With 0 props the ground, stains and path are still drawn, which gives a baseline for the 500.
// Real time is used because waiting for the GPU may hardly show up as CPU time.
BENCHMARK(BM_Frame3D)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameWithHud)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
