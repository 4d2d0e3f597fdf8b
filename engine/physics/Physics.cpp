/*
 * A static front to the physics of the current world: each call looks that world up and passes its
 * arguments on unchanged. It holds no state, so settings made here belong to the world that was
 * current at the time.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"

namespace engine {

namespace {
// Looked up anew on each call, so a change of current world takes effect with the next query.
PhysicsWorld& Current() {
    return World::Current().physics();
}
}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      unsigned layerMask, QueryTriggerInteraction q) {
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

// For callers who need only yes or no; the search is the same and the hit details are thrown away.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                      QueryTriggerInteraction q) {
    RaycastHit ignored;
    return Current().Raycast(origin, direction, ignored, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            unsigned layerMask, QueryTriggerInteraction q) {
    return Current().RaycastAll(origin, direction, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, unsigned layerMask,
                                              QueryTriggerInteraction q) {
    return Current().OverlapSphere(center, radius, layerMask, q);
}

Vec3 Physics::gravity() {
    return Current().gravity();
}
void Physics::SetGravity(const Vec3& g) {
    Current().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return Current().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool on) {
    Current().SetQueriesHitTriggers(on);
}

}  // namespace engine
