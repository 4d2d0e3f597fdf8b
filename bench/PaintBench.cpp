// The car wash's painting: one brush stroke on the wash car's body with a 1024 x 1024 layer
// (target: under 1 ms), the painted-share check the wash's progress bar makes every frame
// (target: under 0.5 ms; it reads a running count), and, for scale, the full pixel scan that
// check avoids and the one-off texel map of the body.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "kits/paint/PaintChangeCounter.h"
#include "kits/paint/PaintSphere.h"
#include "kits/paint/Paintable.h"
#include "kits/paint/PaintableTexture.h"
#include "kits/paint/TexelMap.h"

namespace {

constexpr const char* kBody = "meshes/washcar_body.obj";

struct Wash {
    engine::World world;
    kits::PaintableTexture* layer = nullptr;
    kits::PaintSphere* brush = nullptr;
    kits::PaintChangeCounter* counter = nullptr;

    explicit Wash(int size) {
        engine::GameObject* body = world.CreateGameObject("Body");
        body->AddComponent<engine::MeshRenderer>()->mesh = kBody;
        auto* model = body->AddComponent<kits::Paintable>();
        layer = body->AddComponent<kits::PaintableTexture>();
        layer->Width = layer->Height = size;
        layer->Prepare();
        brush = world.CreateGameObject("Gun")->AddComponent<kits::PaintSphere>();
        brush->TargetModel = model;
        brush->TargetTexture = layer;
        brush->Radius = 0.35f;
        engine::GameObject* bar = world.CreateGameObject("ProcessFill");
        bar->AddComponent<engine::Image>();
        counter = bar->AddComponent<kits::PaintChangeCounter>();
        counter->Texture = layer;
    }
};

// Strokes walk along the car's side at door height; the colour alternates so every stroke
// rewrites its texels, as fresh water on dirt does.
void BM_PaintStroke1024(benchmark::State& state) {
    Wash w(1024);
    int i = 0;
    long texels = 0;
    for (auto _ : state) {
        const float z = -1.9f + 0.2f * static_cast<float>(i % 20);
        w.brush->BlendMode.Color = (i / 20) % 2 ? engine::Color(0.2f, 0.5f, 1, 1) : engine::Color(1, 1, 1, 1);
        texels += w.brush->PaintAt({0.9f, 0.65f, z});
        ++i;
    }
    state.counters["texels/stroke"] =
        benchmark::Counter(static_cast<double>(texels) / static_cast<double>(i));
    if (texels == 0) state.SkipWithError("the brush painted nothing");
}
BENCHMARK(BM_PaintStroke1024)->Unit(benchmark::kMicrosecond);

// The progress check: the change counter's frame update on a half-painted 1024 x 1024 layer.
void BM_PaintedShareCheck1024(benchmark::State& state) {
    Wash w(1024);
    w.brush->Radius = 1.2f;
    for (float z = -2; z <= 2; z += 0.5f) w.brush->PaintAt({0.9f, 0.65f, z});
    for (auto _ : state) {
        w.counter->Update();
        benchmark::DoNotOptimize(w.counter->Share());
    }
}
BENCHMARK(BM_PaintedShareCheck1024)->Unit(benchmark::kMicrosecond);

void BM_PaintedShareFullScan1024(benchmark::State& state) {
    Wash w(1024);
    for (auto _ : state) benchmark::DoNotOptimize(w.layer->CountPaintedTexels());
}
BENCHMARK(BM_PaintedShareFullScan1024)->Unit(benchmark::kMicrosecond);

// Made once per mesh and size, when the first car of a kind is painted.
void BM_TexelMapBuild1024(benchmark::State& state) {
    auto mesh = engine::Mesh::Get(kBody);
    if (!mesh) {
        state.SkipWithError("no body mesh");
        return;
    }
    for (auto _ : state) {
        kits::TexelMap map(*mesh, 1024, 1024);
        benchmark::DoNotOptimize(map.mappedCount());
    }
}
BENCHMARK(BM_TexelMapBuild1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
