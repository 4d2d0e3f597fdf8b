/*
 * Collects what game code asks of a body between physics steps: forces, impulses and target poses
 * wait in private fields that the friend class PhysicsWorld can reach. Enabling registers the body
 * with the physics of its world; disabling and destruction go through world_ and do nothing while
 * it is null.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->Release(*this);
}

void Rigidbody::Bind(TypeBuilder<Rigidbody>& t) {
    t.field("isKinematic", &Rigidbody::isKinematic);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("velocity", &Rigidbody::velocity);
    t.field("angularVelocity", &Rigidbody::angularVelocity);
    t.field("freezeRotation", &Rigidbody::freezeRotation);
}
ENGINE_REGISTER(Rigidbody);

// The four modes reduce to two sums, so repeated calls add up. Acceleration and VelocityChange are
// scaled by the mass at the time of the call: an Acceleration of 2 with mass 3 adds 6 to force_,
// and a later change of mass does not rescale it.
void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            force_ += f * mass;
            break;
        case ForceMode::Impulse:
            impulse_ += f;
            break;
        case ForceMode::VelocityChange:
            impulse_ += f * mass;
            break;
    }
}

// Only the latest target is kept; a second call before the step replaces the first.
void Rigidbody::MovePosition(const Vec3& p) {
    movePosition_ = p;
}
void Rigidbody::MoveRotation(const Quat& q) {
    moveRotation_ = glm::normalize(q);
}

Vec3 Rigidbody::position() const {
    return transform().position();
}
Quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::OnEnable() {
    world().physics().Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

}  // namespace engine
