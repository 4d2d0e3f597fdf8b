// Navigation: baking a station-sized scene and stepping a crowd of walking agents.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/Log.h"

namespace {

using engine::Vec3;

// Fixed pseudo-random numbers, so every run bakes the same scene.
struct Lcg {
    // Each generator starts from this same seed, so one made for agents or path ends repeats the
    // sequence that placed the boxes.
    uint32_t s = 12345;
    float Next(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves a 24-bit integer, which a float holds exactly; dividing
        // by 2^24 scales it to 0 up to just under 1. With s >> 8 at 2^23 the fraction is 0.5, so
        // Next(-55, 55) gives 0.
        return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

void AddBox(engine::World& w, Vec3 center, Vec3 size, float yaw = 0) {
    engine::GameObject* go = w.CreateGameObject("Box");
    go->transform().SetPosition(center);
    go->transform().SetEulerAngles({0, yaw, 0});
    go->AddComponent<engine::NavMeshSource>()->size = size;
}

// A forecourt of 120 x 80 m: ground, a shop, pump islands, parked cars, kerbs and clutter,
// about 200 boxes in all.
void Station(engine::World& w) {
    // A centre at -0.5 with height 1 puts the ground's top at y = 0. Whatever stands on it is
    // therefore centred at half its own height, as the shop is at 2 for a height of 4.
    AddBox(w, {0, -0.5f, 0}, {120, 1, 80});
    AddBox(w, {-30, 2, -25}, {24, 4, 14});  // shop
    AddBox(w, {30, 2, -25}, {18, 4, 12});   // restaurant
    Lcg r;
    // Starts at 3 for the ground and two buildings. The fixed loops bring it to 81, so the last
    // loop adds 119 boxes. Every draw moves the generator on, so adding or reordering one changes
    // the boxes after it.
    int boxes = 3;
    for (int i = 0; i < 8; ++i, ++boxes)
        AddBox(w, {-21.0f + 6 * i, 0.1f, 5}, {1.2f, 0.2f, 4});  // pump islands
    for (int i = 0; i < 40; ++i, ++boxes)                       // parked cars
        AddBox(w, {r.Next(-55, 55), 0.75f, r.Next(15, 38)}, {1.9f, 1.5f, 4.3f}, r.Next(0, 180));
    for (int i = 0; i < 30; ++i, ++boxes)  // kerbs
        AddBox(w, {r.Next(-55, 55), 0.075f, r.Next(-38, 38)}, {r.Next(2, 8), 0.15f, 0.3f}, r.Next(0, 180));
    while (boxes < 200) {  // bins, crates, signs, bollards
        // Drawn once into a local because the height of the centre and all three sides need the
        // same value.
        float s = r.Next(0.3f, 1.5f);
        AddBox(w, {r.Next(-58, 58), s / 2, r.Next(-38, 38)}, {s, s, s}, r.Next(0, 90));
        ++boxes;
    }
}

void BM_NavMeshBuildStation(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::World w;
    Station(w);
    int polys = 0;
    for (auto _ : state) {
        auto mesh = engine::NavMesh::BuildFromScene(w, {});
        if (!mesh)
            state.SkipWithError("build failed");
        else
            polys = mesh->polygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_NavMeshBuildStation)->Unit(benchmark::kMillisecond);

void BM_FiftyAgentsFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::World w;
    Station(w);
    w.CreateGameObject("Navigation")->AddComponent<engine::NavMeshSurface>();
    Lcg r;
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = w.CreateGameObject("Walker");
        // This strip stays clear of the buildings, which end at z = -18, and of the parked cars,
        // whose centres start at z = 15; only islands, kerbs and clutter can stand in it.
        go->transform().SetPosition({r.Next(-50, 50), 0, r.Next(-10, 10)});
        agents.push_back(go->AddComponent<engine::NavMeshAgent>());
    }
    // Keeps the crowd walking: an agent with no path, or within half a metre of its goal, gets a
    // new random one. The call inside the loop is timed, so requesting paths counts towards the
    // frame cost.
    auto retarget = [&] {
        for (auto* a : agents)
            if (!a->hasPath() || a->remainingDistance() < 0.5f)
                a->SetDestination({r.Next(-55, 55), 0, r.Next(-38, 38)});
    };
    retarget();
    w.StepFrames(10);
    double walked = 0;
    for (auto _ : state) {
        retarget();
        state.PauseTiming();
        std::vector<Vec3> before;
        for (auto* a : agents) before.push_back(a->transform().position());
        state.ResumeTiming();
        w.Step(1.0f / 60.0f);
        state.PauseTiming();
        // Adds up metres over all agents and frames. Divided by frames times agents and multiplied
        // by 60 this gives a speed: 250 m over 100 frames with 50 agents is 3 m/s.
        for (size_t i = 0; i < agents.size(); ++i)
            walked += glm::distance(before[i], agents[i]->transform().position());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Average walking speed, to show the crowd really moves (agents walk at up to 3.5 m/s).
    state.counters["m/s per agent"] =
        walked * 60.0 / (static_cast<double>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FiftyAgentsFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_CalculatePathAcrossStation(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::World w;
    Station(w);
    auto mesh = engine::NavMesh::BuildFromScene(w, {});
    engine::NavMeshPath path;
    Lcg r;
    for (auto _ : state) {
        mesh->CalculatePath({r.Next(-55, 55), 0, r.Next(-38, 38)}, {r.Next(-55, 55), 0, r.Next(-38, 38)},
                            path);
        benchmark::DoNotOptimize(path.corners.data());
    }
}
BENCHMARK(BM_CalculatePathAcrossStation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
