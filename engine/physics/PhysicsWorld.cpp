/*
 * Mirrors colliders, rigid bodies and wheeled vehicles into a Bullet world and steps it.
 * Components register here, and placement gives each collider either a Bullet body of its own or a
 * place in its rigid body's compound. A step applies requested moves, places colliders, pushes
 * component state into Bullet, simulates, pulls the results back and delivers contact events last.
 * Change detection rests on cached stamps, keys and last written values, so any code that alters a
 * Bullet body has to keep those in agreement. Shapes belong to the colliders while bodies merely
 * point at them, which is why bodies are taken down before shapes are freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerOverlap.h"
#include "engine/physics/VehicleState.h"
#include "engine/physics/WheelVehicle.h"

namespace engine {

// The last answer for each trigger pair, by the pair's proxies: a pair whose bodies kept their
// shapes and poses (cars queued at the pump, a parked tanker) gets it again without a test.
struct TriggerMemo {
    // The shape pointers are compared for identity and never followed. An entry whose step is not
    // the current one is erased at the end of the step.
    const btCollisionShape* shape0;
    const btCollisionShape* shape1;
    btTransform pose0, pose1;
    std::vector<TriggerTouch> touches;
    uint64_t step;
};
struct TriggerMemoTable {
    std::unordered_map<uint64_t, TriggerMemo> pairs;
};

namespace {

using Kind = PhysicsBody::Kind;

// Bullet treats a mass of zero as immovable, so a simulated body gets at least this much.
constexpr float kMinMass = 1e-4f;
// A simulated body with no solid collider gets a stand-in shape for its inertia.
constexpr float kEmptyBodyRadius = 0.05f;

Mat4 LocalMatrix(const Transform& t) {
    return glm::translate(Mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Mat4(1), t.localScale());
}

// The collider's frame relative to its rigid body's frame (position and rotation only; the
// body's own scale is folded into the matrix). Built from local values alone, so an unmoved
// child gives bit-identical results step after step.
Mat4 ChainToBody(const Collider& c, const Rigidbody& rb, Quat* rotation) {
    Mat4 m(1);
    Quat q(1, 0, 0, 0);
    const Transform* stop = &rb.transform();
    // Stops below the body's own transform, whose lossy scale is applied last. A child at local x
    // = 2 under a body of scale 3 ends up at x = 6; a collider on the body's own object skips the
    // loop and keeps just the scale.
    for (const Transform* t = &c.transform(); t && t != stop; t = t->parent()) {
        m = LocalMatrix(*t) * m;
        // Rotation is accumulated apart from the matrix, so that scale cannot distort it.
        q = t->localRotation() * q;
    }
    if (rotation) *rotation = glm::normalize(q);
    return glm::scale(Mat4(1), stop->lossyScale()) * m;
}

btTransform StandalonePose(const Collider& c) {
    // The centre passes through the full transform, scale included. The pose itself carries no
    // scale, since that is built into the shape.
    return bt::Pose(c.transform().TransformPoint(c.center), c.transform().rotation());
}

// Bullet damping multiplies the speed by (1 - d)^dt each step; drag takes 1 / (1 + drag dt).
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // For drag 1 and dt 0.02 perStep is 0.980, and the damping becomes 1 - 0.980^50, about 0.63.
    // Bullet then raises 0.37 to the power 0.02 and gets 0.980 back.
    const float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

class PairFilter final : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsBody* a = PhysicsBody::Of(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsBody* b = PhysicsBody::Of(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a->empty || b->empty) return false;
        // The null check matters: two static colliders both have a null rigid body and would
        // otherwise count as one body.
        if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
        if (a->trigger || b->trigger) return a->rigidbody || b->rigidbody;
        return a->kind == Kind::Dynamic || b->kind == Kind::Dynamic;
    }
};

// Trigger pairs found during the step being run; GatherContacts reports them.
std::vector<TriggerTouch>* gTriggerTouches = nullptr;

// The near callback is a plain function without user data, so Step lends it the world's memo
// through this pointer and takes it back afterwards.
TriggerMemoTable* gTriggerMemo = nullptr;
// Counts steps across all worlds. Memo entries are compared with it for equality alone, so gaps in
// one world's numbering do no harm.
uint64_t gStep = 0;

// Returns true when the pair was answered here, whether or not it touches, and false when the
// caller should let Bullet test it. A pair that does not touch is remembered too, with an empty
// list.
bool TestTriggerPair(const btBroadphasePair& pair, const btCollisionObject& o0, const PhysicsBody& b0,
                     const btCollisionObject& o1, const PhysicsBody& b1, std::vector<TriggerTouch>& out) {
    // Packs both proxy ids into one number: ids 3 and 7 give 3 * 2^32 + 7. The cast to 32 unsigned
    // bits comes first, so a sign bit cannot spill into the other half.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(pair.m_pProxy0->m_uniqueId)) << 32) |
                         static_cast<uint32_t>(pair.m_pProxy1->m_uniqueId);
    auto it = gTriggerMemo->pairs.find(key);
    if (it != gTriggerMemo->pairs.end()) {
        TriggerMemo& m = it->second;
        // An exact comparison. The slightest movement or a rebuilt shape leads to a new test.
        if (m.shape0 == o0.getCollisionShape() && m.shape1 == o1.getCollisionShape() &&
            m.pose0 == o0.getWorldTransform() && m.pose1 == o1.getWorldTransform()) {
            out.insert(out.end(), m.touches.begin(), m.touches.end());
            // Marks the entry as used, so the sweep at the end of the step keeps it.
            m.step = gStep;
            return true;
        }
    }
    // The output list is shared by all trigger pairs of the step; what lies beyond this position
    // belongs to this pair.
    const size_t before = out.size();
    if (!TriggerOverlap::Test(o0, b0, o1, b1, out)) return false;
    TriggerMemo& m = gTriggerMemo->pairs[key];
    m.shape0 = o0.getCollisionShape();
    m.shape1 = o1.getCollisionShape();
    m.pose0 = o0.getWorldTransform();
    m.pose1 = o1.getWorldTransform();
    m.touches.assign(out.begin() + static_cast<std::ptrdiff_t>(before), out.end());
    m.step = gStep;
    return true;
}

// Solid pairs go through Bullet's narrow phase, which keeps contact points from step to step.
// Trigger pairs are overlap tests of their own (TriggerOverlap); one with a concave side
// goes through Bullet too, but starts every step from fresh points, since kept points go stale
// in a pair that overlaps deeply and slides (unless both sides sleep, when nothing moved and
// the old points still hold).
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysicsBody* b0 = PhysicsBody::Of(o0);
    const PhysicsBody* b1 = PhysicsBody::Of(o1);
    const bool trigger = b0 && b1 && (b0->trigger || b1->trigger);
    // Step sets gTriggerTouches for the length of the simulation alone; with it null, a trigger
    // pair takes the Bullet path.
    if (trigger && gTriggerTouches && TestTriggerPair(pair, *o0, *b0, *o1, *b1, *gTriggerTouches)) {
        if (pair.m_algorithm) {
            // Once a solid pair (a collider that became a trigger): its points must not linger.
            pair.m_algorithm->~btCollisionAlgorithm();
            // The algorithm lives in memory handed out by the dispatcher, so an explicit
            // destructor call and this release stand in for delete. The null pointer lets Bullet
            // create a new one if the pair turns solid again.
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    if (pair.m_algorithm && trigger && dispatcher.needsCollision(o0, o1)) {
        btManifoldArray manifolds;
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

// ---------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& w)
    : world_(w),
      pairFilter_(std::make_unique<PairFilter>()),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get())),
      contacts_(std::make_unique<ContactTracker>()),
      triggerMemo_(std::make_unique<TriggerMemoTable>()) {
    dynamics_->setGravity(bt::ToBt(gravity_));
    dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    dispatcher_->setNearCallback(&NearCallback);
    // Static bodies sleep and only get a new box when they are moved (see Place).
    dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Dropped without events, so no handler runs while the world is being torn down.
    contacts_->Clear();
    // Vehicles go before rigid bodies and rigid bodies before colliders, since each refers to the
    // next. Clearing world_ keeps a component that outlives this world from pointing back at it.
    for (WheelVehicle* v : vehicles_) {
        DropVehicle(*v);
        v->world_ = nullptr;
    }
    for (Rigidbody* rb : rigidbodies_) {
        DestroySimulatedBody(*rb);
        rb->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        if (c->body_) dynamics_->removeRigidBody(c->body_->body.get());
        c->body_.reset();
        c->carrier_ = nullptr;
        c->shape_.reset();
        c->world_ = nullptr;
    }
    // The dynamics world uses the solver, the broadphase and the dispatcher, and the dispatcher
    // uses the configuration, so the users are freed first.
    dynamics_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    gravity_ = g;
    dynamics_->setGravity(bt::ToBt(g));
    // Bullet does not integrate a sleeping body, so a resting one would ignore the new gravity
    // until something else woke it.
    for (Rigidbody* rb : rigidbodies_)
        if (rb->body_) rb->body_->body->activate(true);
}

// ---------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Collider& c) {
    if (c.world_ == this) return;
    c.world_ = this;
    c.index_ = colliders_.size();
    colliders_.push_back(&c);
    // A negative kind means not placed yet. PlaceAll picks such colliders up even when it runs for
    // a query instead of a step.
    c.builtKind_ = -1;
    c.builtRigidbody_ = nullptr;
    placementDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this) return;
    // Forget runs Exit handlers, so it comes while the collider is still registered and placed. A
    // handler may itself have taken the collider out, hence the second check below.
    contacts_->Forget(c);
    if (c.world_ == this) Release(c);
}

void PhysicsWorld::Release(Collider& c) {
    if (c.world_ != this) return;
    // The Bullet body or compound still points at the shape, so it has to let go before the shape
    // is freed.
    Unplace(c);
    c.shape_.reset();
    // The last entry fills the gap: removing B from A, B, C leaves A, C, and C takes over B's
    // index. Order in the list is not kept. Removing the last entry assigns it to itself and then
    // pops it.
    colliders_[c.index_] = colliders_.back();
    colliders_[c.index_]->index_ = c.index_;
    colliders_.pop_back();
    c.world_ = nullptr;
    c.builtKind_ = -1;
    c.builtRigidbody_ = nullptr;
    // Clears what the last placement saw, so a later registration does not reuse it.
    c.poseStamp_ = 0;
    c.structureVersion_ = 0;
    c.rigidbodyEpoch_ = 0;
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.world_ == this) return;
    rb.world_ = this;
    rb.index_ = rigidbodies_.size();
    rigidbodies_.push_back(&rb);
    // Without a previous position, the first kinematic step reports zero speed instead of a jump
    // from a stale place.
    rb.hasLastPosition_ = false;
    placementDirty_ = true;
    // Colliders cache the body they found. The new epoch makes them look again even when the
    // object structure has not changed, as when a Rigidbody is merely enabled.
    ++rigidbodyEpoch_;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    Release(rb);
}

void PhysicsWorld::Release(Rigidbody& rb) {
    if (rb.world_ != this) return;
    // This also clears the carrier of each solid collider, so Unplace below has no compound left
    // to rebuild for them.
    DestroySimulatedBody(rb);
    // Kinematic and trigger bodies point at it too; they turn static at the next placement.
    for (Collider* c : colliders_)
        if (c->builtRigidbody_ == &rb) {
            Unplace(*c);
            c->builtKind_ = -1;
            c->builtRigidbody_ = nullptr;
        }
    rigidbodies_[rb.index_] = rigidbodies_.back();
    rigidbodies_[rb.index_]->index_ = rb.index_;
    rigidbodies_.pop_back();
    rb.world_ = nullptr;
    placementDirty_ = true;
    ++rigidbodyEpoch_;
}

void PhysicsWorld::Register(WheelVehicle& v) {
    if (v.world_ == this) return;
    v.world_ = this;
    v.index_ = vehicles_.size();
    // Only the component is listed here; SyncVehicles builds the Bullet vehicle once there is a
    // simulated body with a solid collider.
    vehicles_.push_back(&v);
}

void PhysicsWorld::Unregister(WheelVehicle& v) {
    Release(v);
}

void PhysicsWorld::Release(WheelVehicle& v) {
    if (v.world_ != this) return;
    DropVehicle(v);
    vehicles_[v.index_] = vehicles_.back();
    vehicles_[v.index_]->index_ = v.index_;
    vehicles_.pop_back();
    v.world_ = nullptr;
}

Rigidbody* PhysicsWorld::RigidbodyFor(const Collider& c) const {
    Rigidbody* rb = c.attachedRigidbody();
    // A body that is not registered in this world counts as none, so no collider gets attached to
    // a body that is not simulated here.
    return rb && rb->world_ == this ? rb : nullptr;
}

// ---------------------------------------------------------------------------------------
// Placement: which Bullet body carries each collider

void PhysicsWorld::PlaceAll(bool stepping) {
    // Bodies come first because Place looks at rb->body_ to choose between kinematic and dynamic.
    // Compounds come last, so ten colliders added to one body cost one rebuild here.
    for (Rigidbody* rb : rigidbodies_) {
        if (!rb->isKinematic && !rb->body_)
            CreateSimulatedBody(*rb);
        else if (rb->isKinematic && rb->body_)
            DestroySimulatedBody(*rb);
    }
    // A step checks each collider for changes; a query places just the ones that have no placement
    // yet.
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (stepping || colliders_[i]->builtKind_ < 0) Place(*colliders_[i]);
    for (Rigidbody* rb : rigidbodies_)
        if (rb->body_ && rb->compoundDirty_) RebuildCompound(*rb);
    placementDirty_ = false;
}

void PhysicsWorld::Place(Collider& c) {
    // The transform's stamp says whether it or any parent changed since the last step, so
    // a yard full of colliders that never move costs a comparison each.
    const uint64_t stamp = c.transform().PoseStamp();
    // The centre is a plain field that leaves the transform's stamp alone, so it is compared
    // separately.
    const bool moved = stamp != c.poseStamp_ || c.center != c.centerKey_;
    c.poseStamp_ = stamp;
    c.centerKey_ = c.center;
    // The search up the parents is repeated only after a change to the object structure or to the
    // set of registered rigid bodies.
    if (c.structureVersion_ != GameObject::StructureVersion() || c.rigidbodyEpoch_ != rigidbodyEpoch_) {
        c.foundRigidbody_ = RigidbodyFor(c);
        c.structureVersion_ = GameObject::StructureVersion();
        c.rigidbodyEpoch_ = rigidbodyEpoch_;
    }
    Rigidbody* rb = c.foundRigidbody_;
    const bool trigger = c.isTrigger;
    Kind kind = Kind::Static;
    // A trigger never joins a compound: under a rigid body it gets a kinematic body that follows
    // its transform. Solid colliders do the same while their rigid body is kinematic, and join the
    // compound when it is simulated.
    if (rb) kind = trigger || !rb->body_ ? Kind::Kinematic : Kind::Dynamic;
    const bool convexOnly = kind == Kind::Dynamic;
    // Mirroring is dropped, so a scale of (-1, 2, 1) builds a shape for (1, 2, 1). An unmoved
    // collider keeps the scale it was built with.
    const Vec3 scale = moved ? glm::abs(c.transform().lossyScale()) : c.builtScale_;
    const Collider::ShapeKey key = c.Key();
    const bool sameShape =
        c.shape_ && key == c.builtKey_ && scale == c.builtScale_ && convexOnly == c.builtConvexOnly_;
    if (sameShape && static_cast<int>(kind) == c.builtKind_ && rb == c.builtRigidbody_ &&
        trigger == c.builtTrigger_) {
        // A collider inside a compound has no body_ and is passed over here; PushRigidbodies
        // notices when it shifts relative to its rigid body.
        if (moved && c.body_) {
            btRigidBody* b = c.body_->body.get();
            // The interpolation pose is left where the last step put it. Bullet derives a
            // kinematic body's velocity from the difference, which is how a moving platform pushes
            // things.
            b->setWorldTransform(StandalonePose(c));
            // Moving bodies get their boxes from Bullet; sleeping static ones need telling.
            if (c.body_->kind == Kind::Static) dynamics_->updateSingleAabb(b);
        }
        return;
    }

    // Has to happen before the shape is replaced, while the old body or compound still points at
    // it.
    Unplace(c);
    if (!sameShape) {
        c.shape_ = c.MakeShape(scale, convexOnly);
        c.builtKey_ = key;
        c.builtScale_ = scale;
        c.builtConvexOnly_ = convexOnly;
    }
    c.builtKind_ = static_cast<int>(kind);
    c.builtRigidbody_ = rb;
    c.builtTrigger_ = trigger;
    // Without a shape the collider has no body. The sameShape test needs a shape, so the next step
    // asks MakeShape again, for example after a mesh became available.
    if (!c.shape_) return;

    if (kind == Kind::Dynamic) {
        rb->solids_.push_back(&c);
        // Just marked here. PlaceAll rebuilds the compound after all colliders have had their
        // turn.
        rb->compoundDirty_ = true;
        c.carrier_ = rb->body_.get();
        return;
    }

    auto body = std::make_unique<PhysicsBody>(kind, trigger, rb);
    body->colliders = {&c};
    // Zero mass, as its transform moves it rather than forces, and no motion state, as poses are
    // set by hand.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape_->get());
    body->body = std::make_unique<btRigidBody>(info);
    btRigidBody* b = body->body.get();
    b->setUserPointer(body.get());
    // Bullet marks a massless body static by itself, so both flags are cleared first and exactly
    // one is set.
    int flags = b->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    flags |=
        kind == Kind::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Contacts are still found and reported, but nothing gets pushed.
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b->setCollisionFlags(flags);
    // Bullet skips pairs in which both sides are inactive; a kinematic body that stays awake keeps
    // being tested against sleeping ones.
    if (kind == Kind::Kinematic) b->setActivationState(DISABLE_DEACTIVATION);
    const btTransform pose = StandalonePose(c);
    b->setWorldTransform(pose);
    // Equal to the world pose, so a new kinematic body starts at rest instead of with a velocity
    // taken from the origin.
    b->setInterpolationWorldTransform(pose);
    c.body_ = std::move(body);
    c.carrier_ = c.body_.get();
    // Added after the flags are set, because Bullet reads them on entry to choose the collision
    // group and to put static bodies to sleep.
    dynamics_->addRigidBody(b);
}

// Takes the collider out of whatever body carries it and leaves its shape alone. Callers may free
// the shape right afterwards.
void PhysicsWorld::Unplace(Collider& c) {
    if (c.body_) {
        dynamics_->removeRigidBody(c.body_->body.get());
        c.body_.reset();
    } else if (c.carrier_ && c.builtRigidbody_) {
        // Out of the compound now: the compound points at this collider's shape.
        Rigidbody& rb = *c.builtRigidbody_;
        std::erase(rb.solids_, &c);
        // Done at once rather than marked dirty, since the compound would otherwise hold a pointer
        // to a shape about to be freed.
        if (rb.body_) RebuildCompound(rb);
    }
    c.carrier_ = nullptr;
}

void PhysicsWorld::CreateSimulatedBody(Rigidbody& rb) {
    auto pb = std::make_unique<PhysicsBody>(Kind::Dynamic, false, &rb);
    pb->emptyShape = std::make_unique<btSphereShape>(kEmptyBodyRadius);
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, kMinMass), nullptr, pb->emptyShape.get());
    pb->body = std::make_unique<btRigidBody>(info);
    btRigidBody* b = pb->body.get();
    b->setUserPointer(pb.get());
    // Gravity is set per body in PushRigidbodies according to useGravity; without this flag,
    // adding the body to the world would overwrite it.
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setLinearVelocity(bt::ToBt(rb.velocity));
    b->setAngularVelocity(bt::ToBt(rb.angularVelocity));
    // These hold what Bullet is known to have. PushRigidbodies reads any difference from them as a
    // change made by code.
    rb.pulledVelocity_ = rb.velocity;
    rb.pulledAngular_ = rb.angularVelocity;
    rb.body_ = std::move(pb);
    rb.solids_.clear();
    rb.builtMass_ = -1;
    RebuildCompound(rb);
}

void PhysicsWorld::DestroySimulatedBody(Rigidbody& rb) {
    if (!rb.body_) return;
    // The Bullet vehicle points at this body as its chassis, so it has to go first.
    DropVehiclesOf(rb);
    dynamics_->removeRigidBody(rb.body_->body.get());
    for (Collider* c : rb.solids_) {
        c->carrier_ = nullptr;
        c->builtKind_ = -1;  // placed again, on its own, at the next placement
    }
    rb.solids_.clear();
    rb.body_.reset();
    // If the body turns kinematic, its speed is measured from its next position on, not from an
    // old one.
    rb.hasLastPosition_ = false;
}

void PhysicsWorld::RebuildCompound(Rigidbody& rb) {
    PhysicsBody& pb = *rb.body_;
    btRigidBody* b = pb.body.get();
    // Leaving the world drops the body's cached pairs. Their contact points carry child indices of
    // the old compound, which could name the wrong collider in the new one.
    if (b->isInWorld()) dynamics_->removeRigidBody(b);

    // The centre of mass sits at the volume-weighted middle of the solid colliders.
    struct Child {
        Collider* collider;
        btTransform local;
    };
    std::vector<Child> children;
    Vec3 weighted(0);
    float total = 0;
    for (Collider* c : rb.solids_) {
        Quat q;
        const Mat4 chain = ChainToBody(*c, rb, &q);
        // PushRigidbodies computes the same product and compares it exactly, so a difference means
        // the child moved relative to the body.
        c->bodyKey_ = chain * glm::translate(Mat4(1), c->center);
        const Vec3 at(chain * Vec4(c->center, 1));
        children.push_back({c, bt::Pose(at, q)});
        btVector3 min, max;
        c->shape_->get()->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 e = max - min;
        // The volume is that of the shape's bounding box, not of the shape itself. The lower limit
        // keeps a flat collider from weighing nothing, so the total below stays above zero.
        const float volume = std::max(e.x() * e.y() * e.z(), 1e-6f);
        weighted += at * volume;
        total += volume;
    }
    // Volumes 1 at x = 0 and 3 at x = 4 put the centre at x = 12 / 4 = 3.
    const Vec3 com = total > 0 ? weighted / total : Vec3(0);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
    pb.colliders.clear();
    for (Child& ch : children) {
        // Bullet takes a body's origin as its centre of mass, so the children are shifted around
        // it: those at x = 0 and x = 4 move to -3 and 1.
        ch.local.setOrigin(ch.local.getOrigin() - bt::ToBt(com));
        compound->addChildShape(ch.local, ch.collider->shape_->get());
        // Pushed in the same order as the child shapes, because a contact's child index is looked
        // up in this list.
        pb.colliders.push_back(ch.collider);
    }
    pb.empty = children.empty();
    pb.centerOfMass = com;
    int flags = b->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (pb.empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b->setCollisionFlags(flags);
    b->setCollisionShape(pb.empty ? static_cast<btCollisionShape*>(pb.emptyShape.get()) : compound.get());
    pb.compound = std::move(compound);  // the old one goes only now that nothing points at it

    Transform& t = rb.transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    // The body's origin is the centre of mass, turned along with the object; PullRigidbodies
    // undoes the offset.
    const btTransform pose = bt::Pose(p, q) * btTransform(btQuaternion::getIdentity(), bt::ToBt(com));
    b->setWorldTransform(pose);
    b->setInterpolationWorldTransform(pose);
    // Recorded so that PushRigidbodies does not mistake the current pose for one set by hand.
    rb.writtenPosition_ = p;
    rb.writtenRotation_ = q;
    // Inertia depends on the shape too, so UpdateMass must run even when the mass is the same.
    rb.builtMass_ = -1;
    UpdateMass(rb);
    rb.compoundDirty_ = false;
    dynamics_->addRigidBody(b);
    // What the body was resting on may no longer hold it in its new form, so it must not stay
    // asleep.
    b->activate(true);
}

void PhysicsWorld::UpdateMass(Rigidbody& rb) {
    if (rb.builtMass_ == rb.mass) return;
    btRigidBody* b = rb.body_->body.get();
    const float mass = std::max(rb.mass, kMinMass);
    btVector3 inertia(0, 0, 0);
    b->getCollisionShape()->calculateLocalInertia(mass, inertia);
    b->setMassProps(mass, inertia);
    b->updateInertiaTensor();
    // Stores the value as given, not the clamped one. A mass of 0 then compares equal next time
    // instead of being computed anew each step.
    rb.builtMass_ = rb.mass;
}

// ---------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Step(float dt) {
    // Later stages divide by dt.
    if (dt <= 0) return;
    // Runs before placement, so colliders and kinematic speeds already reflect the requested pose
    // in this step.
    ApplyMoves();
    PlaceAll(true);
    PushRigidbodies(dt);
    // Follows PushRigidbodies, which may rebuild a compound and thereby shift the centre of mass
    // that wheel positions are measured from.
    SyncVehicles(dt);
    triggerTouches_.clear();
    gTriggerTouches = &triggerTouches_;
    gTriggerMemo = triggerMemo_.get();
    ++gStep;
    const uint64_t step = gStep;
    // With zero substeps Bullet advances once by exactly dt and accumulates no time of its own.
    dynamics_->stepSimulation(dt, 0, dt);
    gTriggerTouches = nullptr;
    gTriggerMemo = nullptr;
    // Pairs that were not tested this step have ended; their bodies may be gone.
    std::erase_if(triggerMemo_->pairs, [step](const auto& e) { return e.second.step != step; });
    // Poses are written back before events go out, so handlers see where things ended up. Contacts
    // are fully gathered before Deliver as well, because handlers may remove bodies that the
    // contact data refers to.
    PullRigidbodies();
    PullVehicles();
    GatherContacts();
    contacts_->Deliver();
}

void PhysicsWorld::ApplyMoves() {
    for (Rigidbody* rb : rigidbodies_) {
        Transform& t = rb->transform();
        // A request lasts for one step. On a simulated body the new pose differs from the last
        // written one, so PushRigidbodies treats it as a teleport.
        if (rb->movePosition_) t.SetPosition(*rb->movePosition_);
        if (rb->moveRotation_) t.SetRotation(*rb->moveRotation_);
        rb->movePosition_.reset();
        rb->moveRotation_.reset();
    }
}

void PhysicsWorld::PushRigidbodies(float dt) {
    for (Rigidbody* rb : rigidbodies_) {
        Transform& t = rb->transform();
        if (!rb->body_) {
            // Kinematic: its speed is how far the transform moved since the last step.
            const Vec3 p = t.position();
            // A move of 0.1 in a step of 0.02 s gives a speed of 5.
            rb->stepVelocity_ = rb->hasLastPosition_ ? (p - rb->lastPosition_) / dt : Vec3(0);
            rb->lastPosition_ = p;
            rb->hasLastPosition_ = true;
            // Forces do not act on a kinematic body, and keeping them would release them all at
            // once when it becomes simulated.
            rb->force_ = rb->impulse_ = Vec3(0);
            continue;
        }

        btRigidBody* b = rb->body_->body.get();
        // Catches colliders whose own transform or centre changed below the body. The body's own
        // movement is not part of this matrix.
        for (Collider* c : rb->solids_)
            if (ChainToBody(*c, *rb, nullptr) * glm::translate(Mat4(1), c->center) != c->bodyKey_)
                rb->compoundDirty_ = true;
        if (rb->compoundDirty_) RebuildCompound(*rb);

        const Vec3 p = t.position();
        const Quat q = t.rotation();
        // Compared with the values physics last wrote, so a pose that came out of the simulation
        // does not count as a change.
        if (p != rb->writtenPosition_ || q != rb->writtenRotation_) {
            // Placed by hand: teleport.
            const btTransform pose =
                bt::Pose(p, q) * btTransform(btQuaternion::getIdentity(), bt::ToBt(rb->body_->centerOfMass));
            b->setWorldTransform(pose);
            b->setInterpolationWorldTransform(pose);
            dynamics_->updateSingleAabb(b);
            b->activate(true);
            rb->writtenPosition_ = p;
            rb->writtenRotation_ = q;
        }
        UpdateMass(*rb);
        // The conversion depends on dt, so it is done again for each step.
        b->setDamping(DampingFor(rb->drag, dt), DampingFor(rb->angularDrag, dt));
        b->setGravity(rb->useGravity ? bt::ToBt(gravity_) : btVector3(0, 0, 0));
        b->setAngularFactor(rb->freezeRotation ? 0.0f : 1.0f);
        if (rb->freezeRotation) rb->angularVelocity = Vec3(0);
        // Wakes the body only if code changed its velocity since the last pull; otherwise a
        // sleeping body could never stay asleep.
        if (rb->velocity != rb->pulledVelocity_ || rb->angularVelocity != rb->pulledAngular_)
            b->activate(true);
        b->setLinearVelocity(bt::ToBt(rb->velocity));
        b->setAngularVelocity(bt::ToBt(rb->angularVelocity));
        // The velocity going into the step. GatherContacts passes it on, as Bullet's own value has
        // already been altered by the impact by then.
        rb->stepVelocity_ = rb->velocity;
        if (rb->force_ != Vec3(0) || rb->impulse_ != Vec3(0)) {
            b->applyCentralForce(bt::ToBt(rb->force_));
            // An impulse changes the velocity immediately, so it has to follow setLinearVelocity,
            // which would overwrite it. The force is spread over the step by Bullet.
            b->applyCentralImpulse(bt::ToBt(rb->impulse_));
            b->activate(true);
            rb->force_ = rb->impulse_ = Vec3(0);
        }
    }
}

void PhysicsWorld::PullRigidbodies() {
    for (Rigidbody* rb : rigidbodies_) {
        if (!rb->body_) continue;
        btRigidBody* b = rb->body_->body.get();
        // A sleeping body has not moved, so its transform stays untouched.
        if (!b->isActive()) continue;
        // Goes from the centre of mass back to the object's origin: with the centre at (0, 1, 0),
        // an upright body at y = 5 puts the object at y = 4.
        const btTransform pose = b->getWorldTransform() *
                                 btTransform(btQuaternion::getIdentity(), bt::ToBt(-rb->body_->centerOfMass));
        Transform& t = rb->transform();
        t.SetPosition(bt::ToVec3(pose.getOrigin()));
        t.SetRotation(bt::ToQuat(pose.getRotation()));
        // Read back from the transform instead of taken from the pose, since conversion to local
        // values and back may round. The exact comparison in PushRigidbodies would take the
        // difference for a teleport.
        rb->writtenPosition_ = t.position();
        rb->writtenRotation_ = t.rotation();
        rb->velocity = rb->pulledVelocity_ = bt::ToVec3(b->getLinearVelocity());
        rb->angularVelocity = rb->pulledAngular_ = bt::ToVec3(b->getAngularVelocity());
    }
}

void PhysicsWorld::GatherContacts() {
    for (const TriggerTouch& t : triggerTouches_) {
        const Rigidbody* r0 = t.a->builtRigidbody_;
        const Rigidbody* r1 = t.b->builtRigidbody_;
        // The overlap test supplies no contact point, so the middle between the two objects'
        // origins is used.
        const Vec3 at = (t.a->transform().position() + t.b->transform().position()) * 0.5f;
        contacts_->Touch(*t.a, *t.b, true, t.distance, at, r0 ? r0->stepVelocity_ : Vec3(0),
                         r1 ? r1->stepVelocity_ : Vec3(0));
    }
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const PhysicsBody* b0 = PhysicsBody::Of(m->getBody0());
        const PhysicsBody* b1 = PhysicsBody::Of(m->getBody1());
        if (!b0 || !b1 || b0->empty || b1->empty) continue;
        const bool trigger = b0->trigger || b1->trigger;
        // One velocity for the whole body; the part that spin adds at the contact point is not
        // included.
        const Vec3 v0 = b0->rigidbody ? b0->rigidbody->stepVelocity_ : Vec3(0);
        const Vec3 v1 = b1->rigidbody ? b1->rigidbody->stepVelocity_ : Vec3(0);
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = b0->ColliderAt(pt.m_index0);
            Collider* c1 = b1->ColliderAt(pt.m_index1);
            if (!c0 || !c1) continue;
            const Vec3 at = bt::ToVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Each point is passed on separately, since different points of one compound can
            // belong to different colliders. The tracker reduces them to one per pair.
            contacts_->Touch(*c0, *c1, trigger, pt.getDistance(), at, v0, v1);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Wheeled vehicles

namespace {

// The wheels' rays look for solid ground: never the car's own colliders or triggers, nor a
// body without anything to stand on.
class WheelRaycaster final : public btVehicleRaycaster {
  public:
    WheelRaycaster(btDynamicsWorld& w, const Rigidbody& self) : world_(w), self_(self) {}

    // Returns the body under the wheel, or null when the wheel hangs in the air.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Closest final : btCollisionWorld::ClosestRayResultCallback {
            Closest(const btVector3& a, const btVector3& b, const Rigidbody& s)
                : ClosestRayResultCallback(a, b), self(s) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const PhysicsBody* b =
                    PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
                // Rejected before the shape is tested, so the car's own hull cannot hide the
                // ground behind it.
                if (!b || b->empty || b->trigger || b->rigidbody == &self) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
            const Rigidbody& self;
        } ray(from, to, self_);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
        if (!body || !body->hasContactResponse()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        // The share of the ray travelled before the hit, from 0 to 1, from which Bullet works out
        // how far the suspension is compressed.
        result.m_distFraction = ray.m_closestHitFraction;
        return body;
    }

  private:
    btDynamicsWorld& world_;
    const Rigidbody& self_;
};

}  // namespace

void PhysicsWorld::DropVehicle(WheelVehicle& v) {
    if (!v.state_) return;
    // The world keeps a bare pointer to the vehicle as an action, so it is removed before the
    // state is freed.
    if (v.state_->inWorld && v.state_->vehicle) dynamics_->removeAction(v.state_->vehicle.get());
    v.state_.reset();
}

void PhysicsWorld::DropVehiclesOf(const Rigidbody& rb) {
    for (WheelVehicle* v : vehicles_)
        if (v->GetComponent<Rigidbody>() == &rb) DropVehicle(*v);
}

void PhysicsWorld::SyncVehicles(float dt) {
    for (WheelVehicle* v : vehicles_) {
        Rigidbody* rb = v->GetComponent<Rigidbody>();
        // Without a simulated body that has a solid collider there is no chassis to drive. The
        // vehicle is built again when one appears.
        if (!rb || !rb->body_ || rb->world_ != this || rb->body_->empty) {
            DropVehicle(*v);
            continue;
        }
        btRigidBody* chassis = rb->body_->body.get();
        VehicleState* s = v->state_.get();
        // Wheel positions are stored relative to the centre of mass, so a shift of it makes them
        // wrong, just like another body or wheel count.
        if (s && (s->chassis != chassis || s->centerOfMass != rb->body_->centerOfMass ||
                  s->wheelCount != v->wheels.size()))
            DropVehicle(*v);
        if (!v->state_) {
            auto st = std::make_unique<VehicleState>();
            st->raycaster = std::make_unique<WheelRaycaster>(*dynamics_, *rb);
            // The tuning is read when the vehicle is built, so later changes to these fields wait
            // for the next rebuild.
            st->tuning.m_suspensionStiffness = v->suspensionStiffness;
            st->tuning.m_suspensionCompression = v->suspensionCompression;
            st->tuning.m_suspensionDamping = v->suspensionRelaxation;
            // Bullet wants centimetres here: 0.3 becomes 30.
            st->tuning.m_maxSuspensionTravelCm = v->maxSuspensionTravel * 100.0f;
            st->tuning.m_frictionSlip = v->frictionSlip;
            st->tuning.m_maxSuspensionForce = 1e6f;
            st->vehicle = std::make_unique<btRaycastVehicle>(st->tuning, chassis, st->raycaster.get());
            // Our cars look down -Z; Bullet's forward is the +Z column, so forces and steering
            // are given with the opposite sign below.
            st->vehicle->setCoordinateSystem(0, 1, 2);
            const Vec3 com = rb->body_->centerOfMass;
            for (const WheelVehicle::Wheel& w : v->wheels) {
                // Suspension points down and the axle along -X, both in the chassis frame.
                btWheelInfo& info = st->vehicle->addWheel(bt::ToBt(w.position - com), btVector3(0, -1, 0),
                                                          btVector3(-1, 0, 0), v->suspensionRestLength,
                                                          w.radius, st->tuning, w.steered);
                info.m_rollInfluence = v->rollInfluence;
            }
            chassis->setActivationState(DISABLE_DEACTIVATION);
            st->chassis = chassis;
            st->centerOfMass = com;
            st->wheelCount = v->wheels.size();
            st->visualRest.assign(v->wheels.size(), Quat(1, 0, 0, 0));
            st->visualRestKnown.assign(v->wheels.size(), false);
            dynamics_->addAction(st->vehicle.get());
            st->inWorld = true;
            v->state_ = std::move(st);
        }
        btRaycastVehicle& car = *v->state_->vehicle;
        int powered = 0;
        for (const WheelVehicle::Wheel& w : v->wheels) powered += w.powered ? 1 : 0;
        // Reverse has its own limit, and a negative throttle keeps the result negative.
        const float drive =
            v->throttle_ >= 0 ? v->throttle_ * v->maxEngineForce : v->throttle_ * v->maxReverseForce;
        const int n = static_cast<int>(v->wheels.size());
        // Bullet's brake is the most rolling-friction impulse a wheel may take in one step.
        const float brakeImpulse = v->brake_ * v->maxBrakeForce * dt / std::max(n, 1);
        // Shared out over all wheels, not just those with a handbrake: at full handbrake, a force
        // of 6000, dt 0.02 and 4 wheels, each handbrake wheel gets 30.
        const float handImpulse = v->handbrake_ * v->maxBrakeForce * dt / std::max(n, 1);
        for (int i = 0; i < n; ++i) {
            const WheelVehicle::Wheel& w = v->wheels[static_cast<size_t>(i)];
            // The drive is split among the powered wheels: 2000 on two wheels gives -1000 each,
            // the sign following from Bullet's opposite forward axis.
            car.applyEngineForce(w.powered && powered > 0 ? -drive / powered : 0.0f, i);
            car.setSteeringValue(w.steered ? -glm::radians(v->steerAngle_) : 0.0f, i);
            // The stronger brake counts; the two are not added up.
            car.setBrake(std::max(brakeImpulse, w.handbrake ? handImpulse : 0.0f), i);
        }
        chassis->activate(true);
    }
}

void PhysicsWorld::PullVehicles() {
    for (WheelVehicle* v : vehicles_) {
        if (!v->state_) continue;
        btRaycastVehicle& car = *v->state_->vehicle;
        // Bounded by both counts, as the wheel list is a public field that may differ from what
        // the vehicle was built with.
        for (int i = 0; i < car.getNumWheels() && i < static_cast<int>(v->wheels.size()); ++i) {
            WheelVehicle::Wheel& w = v->wheels[static_cast<size_t>(i)];
            Transform* model = w.visual.get();
            if (!model) continue;
            const btWheelInfo& info = car.getWheelInfo(i);
            if (!v->state_->visualRestKnown[static_cast<size_t>(i)]) {
                // The model's own rotation is remembered before the first write, so that roll and
                // steering are applied on top of it.
                v->state_->visualRest[static_cast<size_t>(i)] = model->localRotation();
                v->state_->visualRestKnown[static_cast<size_t>(i)] = true;
            }
            // Models sit directly under the car, in the car's own space.
            const Vec3 local = w.position + Vec3(0, -info.m_raycastInfo.m_suspensionLength, 0);
            const Quat steer = glm::angleAxis(glm::radians(-v->steerAngle_), Vec3(0, 1, 0));
            const Quat roll = glm::angleAxis(static_cast<float>(info.m_rotation), Vec3(1, 0, 0));
            // The model hangs below its mounting point by the current suspension length: mounted
            // at y = 0.5 with length 0.3, it sits at 0.2.
            model->SetLocalPosition(local);
            // Applied from right to left: rest rotation, roll about the axle, then steering about
            // the vertical. The other order would tilt the steering axis as the wheel rolls.
            model->SetLocalRotation(steer * roll * v->state_->visualRest[static_cast<size_t>(i)]);
        }
    }
}

}  // namespace engine
