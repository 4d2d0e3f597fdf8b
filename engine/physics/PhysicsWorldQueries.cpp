// The ray and overlap queries of PhysicsWorld: which bodies a query may look into, the ray
// walk over the broadphase and the collectors that turn Bullet's hits into colliders.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// An unbounded ray still needs an end point; Bullet's hit fractions are floats, so a longer
// ray loses precision near its start.
constexpr float kMaxRayLength = 10000.0f;

// The range test comes first because shifting a 32-bit mask by a negative count or by 32 or more
// is undefined. A layer outside 0 to 31 matches no mask; layer 3 passes a mask of 8, since 8 >> 3
// leaves bit 0 set.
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
    // A compound passes whatever the layers of its children, because they can differ;
    // addSingleResult then runs Accepts on the child that was hit.
    return b->IsCompound() || Accepts(b->ColliderAt(0), mask, triggers);
}

// The fraction is of the ray's clamped length, so callers multiply it by that length to get a
// distance.
struct RayHitRecord {
    Collider* collider;
    float fraction;
    Vec3 normal;
};

Vec3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    if (n.length2() > 0) n.normalize();
    return bt::ToVec3(n);
}

// Takes the hits of one ray: the nearest only, or every one.
class RayCollector final : public btCollisionWorld::RayResultCallback {
  public:
    RayCollector(unsigned mask, bool triggers, bool all) : mask_(mask), triggers_(triggers), all_(all) {
        // A ray from inside a closed mesh passes out through its back faces, as it does
        // through every convex shape it starts in.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    // RayWalk reads this to decide whether a body beyond the nearest hit may be skipped.
    bool all() const { return all_; }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryMayHit(proxy, mask_, triggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsBody* b = PhysicsBody::Of(r.m_collisionObject);
        // Bullet names the child of a compound in the triangle index.
        Collider* c =
            b ? b->ColliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
        // A refused collider leaves the closest fraction as it was, so it does not hide what lies
        // behind it.
        if (!Accepts(c, mask_, triggers_)) return m_closestHitFraction;
        Add(c, r.m_collisionObject, r.m_hitFraction, WorldNormal(r, normalInWorldSpace));
        return m_closestHitFraction;
    }

    // Keeps a hit that has already passed the filter. With all_ set, m_closestHitFraction is left
    // alone so that Bullet goes on reporting farther hits; otherwise it shrinks with each nearer
    // hit and cuts the search short. Setting m_collisionObject is what makes hasHit() true.
    void Add(Collider* c, const btCollisionObject* object, float fraction, const Vec3& normal) {
        if (all_) {
            hits.push_back({c, fraction, normal});
            m_collisionObject = object;
            return;
        }
        // With 0.4 held, a hit at 0.5 is dropped, while another at exactly 0.4 replaces the held
        // one.
        if (hasHit() && fraction > m_closestHitFraction) return;
        m_closestHitFraction = fraction;
        m_collisionObject = object;
        hits.assign(1, {c, fraction, normal});
    }

    // At most one record in nearest mode. In all mode the records are in the order found, and one
    // collider can appear several times, for instance once per triangle of a mesh.
    std::vector<RayHitRecord> hits;

  private:
    unsigned mask_;
    bool triggers_;
    bool all_;
};

// Where the ray enters a box, as a fraction of its length (and across which axis); above 1
// when it misses, 0 when it starts inside.
float EntryFraction(const btVector3& from, const btVector3& delta, const btVector3& min, const btVector3& max,
                    int* axis = nullptr) {
    // The ray is clipped to the span between each pair of faces in turn, and what is left is
    // [enter, leave]. From x = 0 with a delta of 10, a box from 4 to 6 gives 0.4 and 0.6. A box
    // behind the start pulls leave below 0 and one past the end pushes enter above 1, so both
    // miss.
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, and dividing by its delta would be
        // meaningless: it misses if it starts outside them, otherwise this axis sets no limit.
        if (std::abs(delta[i]) < 1e-12f) {
            if (from[i] < min[i] || from[i] > max[i]) return 2;
            continue;
        }
        float t0 = (min[i] - from[i]) / delta[i], t1 = (max[i] - from[i]) / delta[i];
        if (t0 > t1) std::swap(t0, t1);
        // Starting inside leaves enter at 0 and the axis unwritten. The axis can also be written
        // before a later one turns out to miss, so it means something only when the result is
        // above 0 and at most 1.
        if (t0 > enter) {
            enter = t0;
            if (axis) *axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return 2;
    }
    return enter;
}

// Walks the broadphase boxes along a ray. Most scenery is boxes and spheres standing alone,
// which are intersected here exactly and cheaply; everything else goes through Bullet's
// own test. Once something is hit, a body whose box begins beyond it cannot be nearer and is
// skipped, since the broadphase hands the boxes over in no particular order.
class RayWalk final : public btBroadphaseRayCallback {
  public:
    RayWalk(const btVector3& from, const btVector3& to, RayCollector& out)
        : from_(from),
          delta_(to - from),
          fromT_(btQuaternion::getIdentity(), from),
          toT_(btQuaternion::getIdentity(), to),
          out_(out) {
        // Needs a ray of non-zero length. The broadphase reads the three members set below for its
        // own box tests, so they must be filled before rayTest is called.
        const btVector3 dir = delta_.normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge finite inverse in place of a division by zero.
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The ray's length: a delta of (0, 3, 4) has the direction (0, 0.6, 0.8), and their dot
        // product is 5.
        m_lambda_max = dir.dot(delta_);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!out_.needsCollision(object->getBroadphaseHandle())) return true;
        // The box encloses the body, so its entry fraction is never beyond a hit on the body: with
        // a hit at 0.3, a box entered at 0.5 is passed over. A box around the start gives 0 and is
        // still tested.
        if (!out_.all() && out_.hasHit() &&
            EntryFraction(from_, delta_, proxy->m_aabbMin, proxy->m_aabbMax) > out_.m_closestHitFraction)
            return true;
        // True from Exact means the shape was dealt with, even if the ray missed it; only false
        // hands the body to Bullet.
        if (!Exact(*object))
            btCollisionWorld::rayTestSingle(fromT_, toT_, object, object->getCollisionShape(),
                                            object->getWorldTransform(), out_);
        return true;
    }

  private:
    // False when the shape is not one of those done here.
    bool Exact(const btCollisionObject& object) {
        const PhysicsBody* body = PhysicsBody::Of(&object);
        const btCollisionShape* shape = object.getCollisionShape();
        if (!body || body->IsCompound()) return false;
        const btTransform& pose = object.getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // The box is axis-aligned only in its own space, so the ray is taken there. The delta
            // is a direction and is rotated without translation; the transpose of a rotation is
            // its inverse. Fractions along the ray stay the same.
            const btVector3 from = pose.invXform(from_);
            const btVector3 delta = pose.getBasis().transpose() * delta_;
            int axis = -1;
            const float t = EntryFraction(from, delta, -half, half, &axis);
            if (t <= 0 || t > 1 || axis < 0) return true;  // missed, or starts inside
            btVector3 n(0, 0, 0);
            // The entered face looks against the ray: moving towards +x, the ray enters through
            // the -x face.
            n[axis] = delta[axis] > 0 ? -1 : 1;
            // This goes straight to Add without Accepts, because needsCollision has already
            // checked collider 0 of a body that is no compound.
            out_.Add(body->ColliderAt(0), &object, t, bt::ToVec3(pose.getBasis() * n));
            return true;
        }
        if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            const float r = static_cast<const btSphereShape*>(shape)->getRadius();
            const btVector3 f = from_ - pose.getOrigin();
            // Solves |f + t * delta| = r as a * t^2 + 2 * b * t + c = 0; with b as half the usual
            // coefficient, the factors 2 and 4 cancel. For f = (-5, 0, 0), a delta of 10 along x
            // and r = 1: a = 100, b = -50, c = 24, disc = 100, so t = (50 - 10) / 100 = 0.4, which
            // is x = -1.
            const float a = delta_.length2(), b = f.dot(delta_), c = f.length2() - r * r;
            const float disc = b * b - a * c;
            if (c <= 0 || disc < 0 || a <= 0) return true;  // starts inside, or misses
            const float t = (-b - std::sqrt(disc)) / a;
            // A negative t puts the sphere behind the start, one above 1 past the end.
            if (t < 0 || t > 1) return true;
            out_.Add(body->ColliderAt(0), &object, t, bt::ToVec3((f + delta_ * t) / r));
            return true;
        }
        return false;
    }

    btVector3 from_, delta_;
    btTransform fromT_, toT_;
    RayCollector& out_;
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
        // A positive distance is a gap between the shapes, not an overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may be on either side of the pair, and the child index must come from the same
        // side as the body it belongs to.
        const bool probeFirst = w0->getCollisionObject() == probe_;
        const PhysicsBody* b = PhysicsBody::Of((probeFirst ? w1 : w0)->getCollisionObject());
        Collider* c = b ? b->ColliderAt(probeFirst ? index1 : index0) : nullptr;
        // Several contact points can add the same collider again; OverlapSphere removes the
        // repeats.
        if (Accepts(c, mask_, triggers_)) found.push_back(c);
        return 0;
    }

    std::vector<Collider*> found;

  private:
    const btCollisionObject* probe_;
    unsigned mask_;
    bool triggers_;
};

// Expects dir at unit length, since the point is found by going distance along it. With a rigid
// body attached, the hit names the body's object, although the layer mask was tested on the
// collider's own.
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
    // Written as negated comparisons so that NaN is refused too. The hit argument is left
    // untouched whenever the result is false.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    if (placementDirty_) PlaceAll(false);
    const Vec3 dir = direction / len;
    // Infinity becomes 10000 here. The same reach turns fractions back into distances: 0.25 of a
    // full ray is 2500.
    const float reach = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + dir * reach);
    RayCollector cb(layerMask, HitTriggers(q), false);
    RayWalk walk(from, to, cb);
    broadphase_->rayTest(from, to, walk);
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
    RayCollector cb(layerMask, HitTriggers(q), true);
    RayWalk walk(from, to, cb);
    broadphase_->rayTest(from, to, walk);
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RayHitRecord& a, const RayHitRecord& b) { return a.fraction < b.fraction; });
    // The hits are sorted by now, so the first record of a collider is its nearest: A at 0.2, B at
    // 0.3 and A at 0.5 give A, then B.
    std::vector<const Collider*> seen;
    for (const RayHitRecord& r : cb.hits) {
        if (std::find(seen.begin(), seen.end(), r.collider) != seen.end()) continue;
        seen.push_back(r.collider);
        out.push_back(MakeHit(*r.collider, origin, dir, r.fraction * reach, r.normal));
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, unsigned layerMask,
                                                   QueryTriggerInteraction q) {
    // Refuses negative and NaN radii; a radius of 0 is allowed and raised to 0.0001 below.
    if (!(radius >= 0)) return {};
    if (placementDirty_) PlaceAll(false);
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe lives on the stack and is never added to the world, so there is nothing to remove
    // afterwards.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(bt::Pose(center, Quat(1, 0, 0, 0)));
    OverlapCollector cb(&probe, layerMask, HitTriggers(q));
    dynamics_->contactTest(&probe, cb);
    std::vector<Collider*> out = std::move(cb.found);
    // unique drops only neighbouring repeats, so the sort that brings them together has to come
    // first.
    std::sort(out.begin(), out.end(),
              [](Collider* a, Collider* b) { return a->InstanceId() < b->InstanceId(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
