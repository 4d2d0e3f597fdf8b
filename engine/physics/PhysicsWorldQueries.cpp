// The ray and overlap queries of PhysicsWorld: which bodies a query may look into and the
// collectors that turn Bullet's hits into colliders (the walk along a ray is RayWalk's).
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayWalk.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// An unbounded ray still needs an end point; Bullet's hit fractions are floats, so a longer
// ray loses precision near its start.
constexpr float kMaxRayLength = 10000.0f;

bool InMask(const GameObject& g, unsigned mask) {
    return g.layer >= 0 && g.layer < 32 && ((mask >> g.layer) & 1u) != 0;
}

bool Accepts(const Collider* c, unsigned mask, bool triggers) {
    return c && (triggers || !c->isTrigger) && InMask(c->gameObject(), mask);
}

// A body a query may look into at all; compound children are checked one by one.
bool QueryMayHit(const btBroadphaseProxy* proxy, unsigned mask, bool triggers) {
    const PhysicsBody* b = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!b || b->empty || (b->trigger && !triggers)) return false;
    return b->IsCompound() || Accepts(b->ColliderAt(0), mask, triggers);
}

struct RayHitRecord {
    Collider* collider;
    float fraction;
    Vec3 normal;
};

Vec3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.length2() > 0) n.normalize();
    return bt::ToVec3(n);
}

// Takes the hits of one ray: the nearest only, or every one.
class RayCollector final : public btCollisionWorld::RayResultCallback {
  public:
    RayCollector(unsigned mask, bool triggers, bool all, std::vector<RayHitRecord>& into)
        : hits(into), mask_(mask), triggers_(triggers), all_(all) {
        hits.clear();
        // A ray from inside a closed mesh passes out through its back faces, as it does
        // through every convex shape it starts in.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryMayHit(proxy, mask_, triggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsBody* b = PhysicsBody::Of(r.m_collisionObject);
        // Bullet names the child of a compound in the triangle index.
        Collider* c =
            b ? b->ColliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
        if (!Accepts(c, mask_, triggers_)) return m_closestHitFraction;
        Add(c, r.m_collisionObject, r.m_hitFraction, WorldNormal(r, normalInWorldSpace));
        return m_closestHitFraction;
    }

    void Add(Collider* c, const btCollisionObject* object, float fraction, const Vec3& normal) {
        if (all_) {
            hits.push_back({c, fraction, normal});
            m_collisionObject = object;
            return;
        }
        if (hasHit() && fraction > m_closestHitFraction) return;
        m_closestHitFraction = fraction;
        m_collisionObject = object;
        hits.assign(1, {c, fraction, normal});
    }

    std::vector<RayHitRecord>& hits;

  private:
    unsigned mask_;
    bool triggers_;
    bool all_;
};

class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapCollector(const btCollisionObject* probe, unsigned mask, bool triggers)
        : probe_(probe), mask_(mask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryMayHit(proxy, mask_, triggers_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool probeFirst = w0->getCollisionObject() == probe_;
        const PhysicsBody* b = PhysicsBody::Of((probeFirst ? w1 : w0)->getCollisionObject());
        Collider* c = b ? b->ColliderAt(probeFirst ? index1 : index0) : nullptr;
        if (Accepts(c, mask_, triggers_)) found.push_back(c);
        return 0;
    }

    std::vector<Collider*> found;

  private:
    const btCollisionObject* probe_;
    unsigned mask_;
    bool triggers_;
};

// The hits of the ray being walked, kept for their storage: cars sense the road ahead with a
// ray every step. A walk calls no game code, so one list serves every query.
std::vector<RayHitRecord>& RayHits() {
    static std::vector<RayHitRecord> hits;
    return hits;
}

RaycastHit MakeHit(Collider& c, const Vec3& origin, const Vec3& dir, float distance, const Vec3& normal) {
    RaycastHit h;
    h.collider = &c;
    Rigidbody* rb = c.attachedRigidbody();
    h.gameObject = rb ? &rb->gameObject() : &c.gameObject();
    h.transform = &h.gameObject->transform();
    h.distance = distance;
    h.point = origin + dir * distance;
    h.normal = normal;
    return h;
}

}  // namespace

bool PhysicsWorld::HitTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           unsigned layerMask, QueryTriggerInteraction q) {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    if (placementDirty_) PlaceAll(false);
    const Vec3 dir = direction / len;
    const float reach = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + dir * reach);
    RayCollector cb(layerMask, HitTriggers(q), false, RayHits());
    RayWalk(from, to, cb).Run(*broadphase_);
    if (cb.hits.empty()) return false;
    const RayHitRecord& r = cb.hits.front();
    hit = MakeHit(*r.collider, origin, dir, r.fraction * reach, r.normal);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 unsigned layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0)) return out;
    if (placementDirty_) PlaceAll(false);
    const Vec3 dir = direction / len;
    const float reach = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + dir * reach);
    RayCollector cb(layerMask, HitTriggers(q), true, RayHits());
    RayWalk(from, to, cb).Run(*broadphase_);
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RayHitRecord& a, const RayHitRecord& b) { return a.fraction < b.fraction; });
    out.reserve(cb.hits.size());
    for (const RayHitRecord& r : cb.hits) {
        if (std::any_of(out.begin(), out.end(),
                        [&](const RaycastHit& h) { return h.collider == r.collider; }))
            continue;
        out.push_back(MakeHit(*r.collider, origin, dir, r.fraction * reach, r.normal));
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, unsigned layerMask,
                                                   QueryTriggerInteraction q) {
    if (!(radius >= 0)) return {};
    if (placementDirty_) PlaceAll(false);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(bt::Pose(center, Quat(1, 0, 0, 0)));
    OverlapCollector cb(&probe, layerMask, HitTriggers(q));
    dynamics_->contactTest(&probe, cb);
    std::vector<Collider*> out = std::move(cb.found);
    std::sort(out.begin(), out.end(),
              [](Collider* a, Collider* b) { return a->InstanceId() < b->InstanceId(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
