// Frame cost and scene load of the engine core, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"

namespace {

// A deliberately cheap component, one multiply and add per update, so the frame benchmark mostly
// measures the engine's own cost per object. The scene benchmark names it by type in its JSON.
class Spinner : public engine::Component {
  public:
    float angle = 0;
    float speed = 1;
    void Update() override { angle += speed * 0.016f; }
    static void Bind(engine::TypeBuilder<Spinner>& t) {
        t.field("angle", &Spinner::angle);
        t.field("speed", &Spinner::speed);
    }
};
ENGINE_REGISTER(Spinner);

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("o")->AddComponent<Spinner>();
    // Stepped before timing so that work done only in an object's first frames stays out of the
    // measurement.
    world.StepFrames(2);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    // Counts object updates rather than frames: 100 iterations with 10000 objects report 1000000
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SceneLoad(benchmark::State& state) {
    namespace fs = std::filesystem;
    engine::Log::SetConsole(false);
    fs::path dir = fs::temp_directory_path() / "roadside-bench-scene";
    fs::create_directories(dir / "scenes");
    nlohmann::json objects = nlohmann::json::array();
    // Speeds cycle through 0 to 6, so object 9 sits at x = 9 with speed 2.
    for (int i = 0; i < state.range(0); ++i)
        objects.push_back({{"name", "Obj" + std::to_string(i)},
                           {"position", {i, 0, 0}},
                           {"components", {{{"type", "Spinner"}, {"speed", i % 7}}}}});
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadNow asks for "Big".
    std::ofstream(dir / "scenes/Big.json") << nlohmann::json{{"objects", objects}}.dump();
    engine::WorldOptions o;
    o.assetsDir = dir.string();
    engine::World world(o);
    for (auto _ : state) {
        if (!world.sceneManager().LoadNow("Big")) state.SkipWithError("load failed");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SceneLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
