#pragma once

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries and settings of the current world's physics (World::Current().physics()).
class Physics {
  public:
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    // The nearest hit along the ray within `maxDistance`, on a collider whose object's layer
    // is in `layerMask`; triggers count unless `q` (or the global setting) says otherwise.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, unsigned layerMask = Layers::kAll,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        unsigned layerMask = Layers::kAll,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first, one per collider.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = kInfinity,
                                              unsigned layerMask = Layers::kAll,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, in order of instance id.
    static std::vector<Collider*> OverlapSphere(
        const Vec3& center, float radius, unsigned layerMask = Layers::kAll,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Per world; (0, -9.81, 0) unless set.
    static Vec3 gravity();
    static void SetGravity(const Vec3& g);
    // What QueryTriggerInteraction::UseGlobal means; on unless set.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
};

}  // namespace engine
