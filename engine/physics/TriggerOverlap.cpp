#include "engine/physics/TriggerOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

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

// How far the point `p` lies from the core of a box, sphere or capsule: the shape without its
// margin, which is what GJK measures before the margins are taken off (a sphere's core is its
// centre, a capsule's its segment, a box's the box shrunk by its margin). False for any other
// shape.
bool CoreDistance(const btConvexShape* s, const btTransform& pose, const btVector3& p, float& out) {
    const btVector3 q = pose.invXform(p);
    switch (s->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            out = q.length();
            return true;
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithoutMargin();
            btVector3 d(0, 0, 0);
            for (int i = 0; i < 3; ++i) d[i] = q[i] - btClamped(q[i], -h[i], h[i]);
            out = d.length();
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* c = static_cast<const btCapsuleShape*>(s);
            btVector3 d = q;
            const int up = c->getUpAxis();
            d[up] = q[up] - btClamped(q[up], -c->getHalfHeight(), c->getHalfHeight());
            out = d.length();
            return true;
        }
        default:
            return false;
    }
}

// Points of a shape's core, in the world: its centre, and a capsule's segment ends or a box's
// corners. At most nine; none for a shape not handled here.
int CorePoints(const btConvexShape* s, const btTransform& pose, btVector3 (&out)[9]) {
    out[0] = pose.getOrigin();
    switch (s->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return 1;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* c = static_cast<const btCapsuleShape*>(s);
            btVector3 end(0, 0, 0);
            end[c->getUpAxis()] = c->getHalfHeight();
            out[1] = pose(end);
            out[2] = pose(-end);
            return 3;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithoutMargin();
            for (int i = 0; i < 8; ++i)
                out[1 + i] =
                    pose(btVector3(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(), i & 4 ? h.z() : -h.z()));
            return 9;
        }
        default:
            return 0;
    }
}

// Most touching trigger pairs overlap deeply (a customer seated in a car, anyone in a zone or
// standing on the ground), and a point of one core lying well within reach of the other core
// settles that without GJK: the cores are no farther apart than that point is from the other.
// A sphere's core is its centre alone, so for a sphere the same distance also settles a clear
// miss. Only answers well away from the thresholds count; the rest go to GJK as before.
constexpr float kClear = 1e-3f;

enum class Quick { Unknown, Overlap, Apart };

// The least distance from a point of `a`'s core to `b`'s core; false when either shape is not
// one handled here.
bool CoreReach(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb,
               float& reach) {
    btVector3 points[9];
    const int n = CorePoints(a, ta, points);
    if (n == 0) return false;
    reach = BT_LARGE_FLOAT;
    for (int i = 0; i < n; ++i) {
        float d = 0;
        if (!CoreDistance(b, tb, points[i], d)) return false;
        reach = std::min(reach, d);
    }
    return true;
}

Quick QuickSeparation(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                      const btTransform& tb, float slack, float& d) {
    const float margins = a->getMargin() + b->getMargin();
    for (int side = 0; side < 2; ++side) {
        const btConvexShape* from = side == 0 ? a : b;
        const btConvexShape* to = side == 0 ? b : a;
        float reach = 0;
        if (!CoreReach(from, side == 0 ? ta : tb, to, side == 0 ? tb : ta, reach)) continue;
        if (reach - margins < -kClear) {
            d = reach - margins;
            return Quick::Overlap;
        }
        if (from->getShapeType() == SPHERE_SHAPE_PROXYTYPE && reach - margins > slack + kClear)
            return Quick::Apart;
    }
    return Quick::Unknown;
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
            float d = 0;
            const Quick quick = QuickSeparation(s0, t0, p1.shape, p1.pose, kSlack, d);
            if (quick == Quick::Apart) continue;
            if (quick == Quick::Unknown) d = Separation(s0, t0, p1.shape, p1.pose);
            if (d >= kSlack) continue;
            Collider* c0 = b0.ColliderAt(i0);
            Collider* c1 = b1.ColliderAt(p1.index);
            if (c0 && c1) out.push_back({c0, c1, d});
        }
    });
    return true;
}

}  // namespace engine
