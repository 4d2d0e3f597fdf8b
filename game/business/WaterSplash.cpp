/*
 * Each frame casts a ray from the source along its forward direction and moves this object to the
 * hit; with no source or no hit it stays where it was.
 */
#include "game/business/WaterSplash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace roadside {

ENGINE_REGISTER(WaterSplash);

void WaterSplash::Bind(engine::TypeBuilder<WaterSplash>& t) {
    t.field("Source", &WaterSplash::Source).required();
    t.field("Range", &WaterSplash::Range);
    t.field("Lift", &WaterSplash::Lift);
}

void WaterSplash::Update() {
    Place();
}

bool WaterSplash::Place() {
    if (!Source) return false;
    const engine::Vec3 from = Source->position();
    const engine::Vec3 dir = Source->forward();
    engine::RaycastHit hit;
    const unsigned layers = engine::Layers::kAll & ~engine::Layers::GetMask({"Ignore Raycast"});
    if (!engine::Physics::Raycast(from, dir, hit, Range, layers)) return false;
    // Subtracting the direction backs the splash off along the ray: with a Lift of 0.04, a hit 5
    // units away places it 4.96 units from the source.
    transform().SetPosition(hit.point - dir * Lift);
    return true;
}

}  // namespace roadside
