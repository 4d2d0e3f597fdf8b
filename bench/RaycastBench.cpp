// One ray cast into a yard of 1,000 box colliders (40 x 25, 3 m apart), as the player's
// look ray does every frame. Target: under 5 us per cast.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

void Yard(engine::World& world) {
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = world.CreateGameObject("Crate");
        go->transform().SetPosition({(i % 40) * 3.0f, 0.0f, -3.0f - (i / 40) * 3.0f});
        go->AddComponent<engine::BoxCollider>();
    }
    world.StepFrames(2);
}

// Straight at the first crate of a column.
void BM_RaycastHitNearest(benchmark::State& state) {
    engine::World world;
    Yard(world);
    engine::RaycastHit hit;
    for (auto _ : state) {
        bool got = engine::Physics::Raycast({30.0f, 0.0f, 0.0f}, {0, 0, -1}, hit, 100.0f);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(hit.distance);
    }
    if (!engine::Physics::Raycast({30.0f, 0.0f, 0.0f}, {0, 0, -1}, hit, 100.0f))
        state.SkipWithError("no hit");
}
BENCHMARK(BM_RaycastHitNearest);

// Down the gap between two columns: passes 25 crates on each side and hits nothing.
void BM_RaycastMissAlongARow(benchmark::State& state) {
    engine::World world;
    Yard(world);
    engine::RaycastHit hit;
    for (auto _ : state) {
        bool got = engine::Physics::Raycast({31.5f, 0.0f, 0.0f}, {0, 0, -1}, hit, 100.0f);
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(BM_RaycastMissAlongARow);

// Diagonally across the whole yard from above, to the far corner.
void BM_RaycastAcrossTheYard(benchmark::State& state) {
    engine::World world;
    Yard(world);
    engine::RaycastHit hit;
    const engine::Vec3 from{-5.0f, 20.0f, 5.0f}, to{118.0f, 0.0f, -75.0f};
    for (auto _ : state) {
        bool got = engine::Physics::Raycast(from, to - from, hit);
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(BM_RaycastAcrossTheYard);

}  // namespace

BENCHMARK_MAIN();
