#include "engine/physics/TriggerOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {

// Each convex part of a body with its world pose: the shapes of a compound, or the body's own
// shape. False (and nothing called) when a part is not convex, such as a triangle mesh.
template <class F>
bool ForEachConvexPart(const btCollisionObject& o, const PhysicsBody& body, F&& fn) {
    const btCollisionShape* shape = o.getCollisionShape();
    if (body.IsCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (!compound->getChildShape(i)->isConvex()) return false;
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            fn(i, static_cast<const btConvexShape*>(compound->getChildShape(i)),
               o.getWorldTransform() * compound->getChildTransform(i));
        return true;
    }
    if (!shape->isConvex()) return false;
    fn(-1, static_cast<const btConvexShape*>(shape), o.getWorldTransform());
    return true;
}

// How far apart two convex shapes are, margins included; below zero when they overlap.
float Separation(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                 const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
    if (btGjkEpaSolver2::Distance(a, ta, b, tb, guess, r))
        return r.distance - a->getMargin() - b->getMargin();
    return r.status == btGjkEpaSolver2::sResults::Penetrating ? -1.0f : BT_LARGE_FLOAT;
}

bool Near(const btVector3& min0, const btVector3& max0, const btVector3& min1, const btVector3& max1,
          float slack) {
    for (int i = 0; i < 3; ++i)
        if (min0[i] > max1[i] + slack || min1[i] > max0[i] + slack) return false;
    return true;
}

}  // namespace

bool TriggerOverlap::Test(const btCollisionObject& o0, const PhysicsBody& b0, const btCollisionObject& o1,
                          const PhysicsBody& b1, std::vector<TriggerTouch>& out) {
    constexpr float kSlack = 0.02f;  // the contact-breaking distance of solid contacts
    struct Part {
        int index;
        const btConvexShape* shape;
        btTransform pose;
    };
    Part parts1[64];
    int n1 = 0;
    bool tooMany = false;
    if (!ForEachConvexPart(o1, b1,
                           [&](int i, const btConvexShape* s, const btTransform& t) {
                               if (n1 < 64)
                                   parts1[n1++] = {i, s, t};
                               else
                                   tooMany = true;
                           }) ||
        tooMany)
        return false;
    // Both sides are checked as convex before any touch is recorded.
    bool convex0 = ForEachConvexPart(o0, b0, [](int, const btConvexShape*, const btTransform&) {});
    if (!convex0) return false;
    ForEachConvexPart(o0, b0, [&](int i0, const btConvexShape* s0, const btTransform& t0) {
        btVector3 min0, max0;
        s0->getAabb(t0, min0, max0);
        for (int k = 0; k < n1; ++k) {
            const Part& p1 = parts1[k];
            btVector3 min1, max1;
            p1.shape->getAabb(p1.pose, min1, max1);
            if (!Near(min0, max0, min1, max1, kSlack)) continue;
            const float d = Separation(s0, t0, p1.shape, p1.pose);
            if (d >= kSlack) continue;
            Collider* c0 = b0.ColliderAt(i0);
            Collider* c1 = b1.ColliderAt(p1.index);
            if (c0 && c1) out.push_back({c0, c1, d});
        }
    });
    return true;
}

}  // namespace engine
