// Cost of the interface pointer path: the draw-order walk and a click through the hit test,
// on a canvas of panels full of buttons (a busy HUD is a few hundred graphics).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIOrder.h"

namespace {

// `count` buttons with a label each, in panels of ten, laid out over the screen.
engine::GameObject* BuildHud(engine::World& world, int count) {
    engine::GameObject* root = world.CreateGameObject("HUD");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    engine::GameObject* panel = nullptr;
    engine::GameObject* last = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) {
            panel = world.CreateGameObject("Panel" + std::to_string(i / 10), &root->transform());
            panel->AddComponent<engine::RectTransform>()->Stretch();
        }
        engine::GameObject* b = world.CreateGameObject("Button" + std::to_string(i), &panel->transform());
        auto* rt = b->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {static_cast<float>((i * 37) % 1200), static_cast<float>((i * 53) % 680)};
        rt->sizeDelta = {80, 40};
        b->AddComponent<engine::Image>();
        b->AddComponent<engine::Button>();
        engine::GameObject* label = world.CreateGameObject("Label", &b->transform());
        label->AddComponent<engine::RectTransform>()->Stretch();
        auto* text = label->AddComponent<engine::Text>();
        text->SetText("<b>" + std::to_string(i) + "</b>");
        text->raycastTarget = false;
        last = b;
    }
    return last;
}

void BM_DrawOrder(benchmark::State& state) {
    engine::World world;
    BuildHud(world, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::UIOrder::Graphics(world));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_DrawOrder)->Arg(50)->Arg(300);

void BM_ClickThroughHitTest(benchmark::State& state) {
    engine::World world;
    engine::GameObject* target = BuildHud(world, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(world.events().Click(*target));
}
BENCHMARK(BM_ClickThroughHitTest)->Arg(50)->Arg(300);

}  // namespace

BENCHMARK_MAIN();
