/*
 * Casts one ray through the broadphase and reports hits to a Bullet result callback. The
 * constructor prepares the slab data the broadphase reads, Run starts the walk, and process is
 * called back for each candidate body. Boxes and spheres are solved in closed form and reported
 * through Hit; other shapes fall back to Bullet's single-object test. Both routes share the
 * callback's closest fraction, so an early hit prunes later bodies.
 */
#include "engine/physics/RayWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsBody.h"

namespace engine {

RayWalk::RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& out)
    : from_(from),
      to_(to),
      delta_(to - from),
      fromT_(btQuaternion::getIdentity(), from),
      toT_(btQuaternion::getIdentity(), to),
      out_(out) {
    const btVector3 dir = delta_.normalized();
    for (int i = 0; i < 3; ++i) {
        // A zero component would divide by zero, so a huge value stands for its inverse.
        m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // This comes to the ray's length: a delta of (3, 0, 4) has direction (0.6, 0, 0.8) and gives
    // 5.
    m_lambda_max = dir.dot(delta_);
}

void RayWalk::Run(btBroadphaseInterface& broadphase) {
    broadphase.rayTest(from_, to_, *this);
}

float RayWalk::EntryFraction(const btVector3& from, const btVector3& delta, const btVector3& min,
                             const btVector3& max, int* axis) {
    // Starting from 0..1 limits the overlap to the segment itself. With x from 0, delta 10 and a
    // box spanning 4 to 6, the result is 0.4.
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it misses unless it already
        // lies between them.
        if (std::abs(delta[i]) < 1e-12f) {
            if (from[i] < min[i] || from[i] > max[i]) return 2;
            continue;
        }
        float t0 = (min[i] - from[i]) / delta[i], t1 = (max[i] - from[i]) / delta[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            if (axis) *axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return 2;
    }
    return enter;
}

bool RayWalk::process(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!out_.needsCollision(object->getBroadphaseHandle())) return true;
    // Both fractions are measured along the same delta, so they compare directly. Returning true
    // only skips this body.
    if (out_.hasHit() &&
        EntryFraction(from_, delta_, proxy->m_aabbMin, proxy->m_aabbMax) > out_.m_closestHitFraction)
        return true;
    if (!Exact(*object))
        btCollisionWorld::rayTestSingle(fromT_, toT_, object, object->getCollisionShape(),
                                        object->getWorldTransform(), out_);
    return true;
}

void RayWalk::Hit(const btCollisionObject& object, int child, float fraction, const btVector3& normal) {
    // Bullet's callbacks take no hit beyond the nearest one they hold.
    if (fraction > out_.m_closestHitFraction) return;
    // A compound's part is named as Bullet names it, in the triangle index.
    btCollisionWorld::LocalShapeInfo part{-1, child};
    btCollisionWorld::LocalRayResult r(&object, child >= 0 ? &part : nullptr, normal, fraction);
    // The final true tells Bullet that the normal is already in world space.
    out_.addSingleResult(r, true);
}

bool RayWalk::Exact(const btCollisionObject& object) {
    const PhysicsBody* body = PhysicsBody::Of(&object);
    const btCollisionShape* shape = object.getCollisionShape();
    if (!body) return false;
    const btTransform& pose = object.getWorldTransform();
    if (!body->IsCompound()) return ExactPart(object, -1, shape, pose);
    // A simulated body: its solid colliders as one compound (a car's chassis box and fittings),
    // done here when every part is.
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const int n = compound->getNumChildShapes();
    // All parts are checked before any is cast, since returning false after a hit would make
    // process test the whole compound again.
    for (int i = 0; i < n; ++i) {
        const int type = compound->getChildShape(i)->getShapeType();
        if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return false;
    }
    for (int i = 0; i < n; ++i)
        ExactPart(object, i, compound->getChildShape(i), pose * compound->getChildTransform(i));
    return true;
}

bool RayWalk::ExactPart(const btCollisionObject& object, int child, const btCollisionShape* shape,
                        const btTransform& pose) {
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        // The ray moves into the box's frame, where the box is axis-aligned. The pose is rigid, so
        // fractions stay valid in world space.
        const btVector3 from = pose.invXform(from_);
        const btVector3 delta = pose.getBasis().transpose() * delta_;
        int axis = -1;
        const float t = EntryFraction(from, delta, -half, half, &axis);
        if (t <= 0 || t > 1 || axis < 0) return true;  // missed, or starts inside
        btVector3 n(0, 0, 0);
        // The normal opposes the ray on the axis entered last.
        n[axis] = delta[axis] > 0 ? -1 : 1;
        Hit(object, child, t, pose.getBasis() * n);
        return true;
    }
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const float r = static_cast<const btSphereShape*>(shape)->getRadius();
        const btVector3 f = from_ - pose.getOrigin();
        // These are the terms of a*t^2 + 2*b*t + c = 0. From (-5, 0, 0) with delta (10, 0, 0) and
        // radius 1 at the origin, a = 100, b = -50, c = 24, so t = 0.4.
        const float a = delta_.length2(), b = f.dot(delta_), c = f.length2() - r * r;
        const float disc = b * b - a * c;
        if (c <= 0 || disc < 0 || a <= 0) return true;  // starts inside, or misses
        const float t = (-b - std::sqrt(disc)) / a;
        if (t < 0 || t > 1) return true;
        Hit(object, child, t, (f + delta_ * t) / r);
        return true;
    }
    return false;
}

}  // namespace engine
