#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerOverlap.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine {

class World;
class Collider;
class Rigidbody;
class ContactTracker;
struct TriggerMemoTable;
class WheelVehicle;

// The Bullet world of one engine world.
//
// Bodies: every collider without a rigid body is a static body; the solid colliders of a
// simulated Rigidbody form one compound body; every other collider (a kinematic body's, and
// every trigger) is a body of its own that its transform moves. Pairs are only considered
// when the usual rule lets them report: a trigger pair needs a rigid body (kinematic counts)
// on either side, a solid pair a simulated body on either side; two colliders of the same
// rigid body never pair.
//
// Queries see the poses of the last step, plus colliders added since (placed where their
// transforms are at the query).
class PhysicsWorld {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& w);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: places colliders added or changed since the last step, moves kinematic
    // bodies and colliders to their transforms, steps Bullet, writes simulated bodies back,
    // then delivers trigger and collision events.
    void Step(float dt);

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& g);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    // The nearest collider along the ray within `maxDistance` whose object's layer is in
    // `layerMask`. A collider the ray starts inside is not hit.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                 unsigned layerMask = Layers::kAll,
                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first, once each.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = kInfinity, unsigned layerMask = Layers::kAll,
                                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider overlapping the sphere, in order of instance id.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, unsigned layerMask = Layers::kAll,
                                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Bookkeeping of Collider and Rigidbody: Register on enable, Unregister on disable (ends
    // the collider's contacts with events), Release when freed without events.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Release(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void Release(Rigidbody& rb);
    void Register(WheelVehicle& v);
    void Unregister(WheelVehicle& v);
    void Release(WheelVehicle& v);

  private:
    // `stepping`: every collider is checked; otherwise (before a query) only new ones.
    void PlaceAll(bool stepping);
    void Place(Collider& c);
    void Unplace(Collider& c);
    void CreateSimulatedBody(Rigidbody& rb);
    void DestroySimulatedBody(Rigidbody& rb);
    void RebuildCompound(Rigidbody& rb);
    void UpdateMass(Rigidbody& rb);
    void ApplyMoves();
    void PushRigidbodies(float dt);
    void PullRigidbodies();
    void GatherContacts();
    // Wheeled vehicles: bind each to its chassis body (or take it out of the world while the
    // body is kinematic) and hand it its inputs; after the step, move the wheel models.
    void SyncVehicles(float dt);
    void PullVehicles();
    void DropVehicle(WheelVehicle& v);
    void DropVehiclesOf(const Rigidbody& rb);
    Rigidbody* RigidbodyFor(const Collider& c) const;
    bool HitTriggers(QueryTriggerInteraction q) const;

    World& world_;
    Vec3 gravity_{0, -9.81f, 0};
    bool queriesHitTriggers_ = true;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> rigidbodies_;
    std::vector<WheelVehicle*> vehicles_;
    std::vector<TriggerTouch> triggerTouches_;  // found by TriggerOverlap in the step
    // Each trigger pair's last answer, so an unmoved pair is not tested again.
    std::unique_ptr<TriggerMemoTable> triggerMemo_;
    bool placementDirty_ = false;
    uint64_t rigidbodyEpoch_ = 1;  // changes whenever a rigid body comes or goes
};

}  // namespace engine
