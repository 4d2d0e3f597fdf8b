#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

// Walks the broadphase boxes along a ray and hands each hit to a Bullet ray callback, which
// chooses the bodies to look into and keeps what it wants of the hits. Most scenery is boxes
// and spheres, standing alone or as the parts of a car's body, which are intersected here
// exactly and cheaply (Bullet casts a point at them by GJK, a microsecond for the ground's
// box); everything else goes through Bullet's own test. Once something is hit, a body whose box begins beyond
// it cannot be nearer and is skipped, since the broadphase hands the boxes over in no particular order. A ray
// that starts inside a box or sphere passes out of it without a hit, as Bullet's own test of a convex shape
// does. Physics sources only.
class RayWalk final : public btBroadphaseRayCallback {
  public:
    RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& out);

    // Runs the walk over `broadphase`.
    void Run(btBroadphaseInterface& broadphase);

    bool process(const btBroadphaseProxy* proxy) override;

    // Where a ray from `from` along `delta` enters the box, as a fraction of `delta` (and
    // across which axis); above 1 when it misses, 0 when it starts inside.
    static float EntryFraction(const btVector3& from, const btVector3& delta, const btVector3& min,
                               const btVector3& max, int* axis = nullptr);

  private:
    // False when the shape is not one of those done here.
    bool Exact(const btCollisionObject& object);
    // One box or sphere of `object` (`child` of its compound, or -1 for the shape itself).
    bool ExactPart(const btCollisionObject& object, int child, const btCollisionShape* shape,
                   const btTransform& pose);
    void Hit(const btCollisionObject& object, int child, float fraction, const btVector3& normal);

    btVector3 from_, to_, delta_;
    btTransform fromT_, toT_;
    btCollisionWorld::RayResultCallback& out_;
};

}  // namespace engine
