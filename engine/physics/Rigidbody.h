#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

namespace engine {

template <class T>
class TypeBuilder;
class Collider;
class PhysicsBody;
class PhysicsWorld;

// Makes its object (and the colliders on it and its children) a rigid body.
//
// A simulated body (not kinematic) is moved by the physics steps, which write its pose back
// to the transform; setting the transform's pose by hand teleports it. A kinematic body is
// moved by its transform and pushes simulated bodies aside without being pushed itself.
// Flipping `isKinematic` takes effect at the next step, so a car driven along a path can be
// handed to the simulation (and back) at any moment.
//
// `velocity` and `angularVelocity` (metres and radians per second, world axes) are read back
// after every step and may be set at any time. `drag` and `angularDrag` slow the body by that
// fraction of its speed per second.
class Rigidbody final : public Component {
  public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    Vec3 velocity{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0};
    bool freezeRotation = false;

    Rigidbody();
    ~Rigidbody() override;

    // Applied at the next step (simulated bodies only).
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Moves the body at the next step: a kinematic body sweeps there (touching what lies on
    // the way), a simulated one is placed there.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    Vec3 position() const;
    Quat rotation() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Bind(TypeBuilder<Rigidbody>& t);

  private:
    friend class PhysicsWorld;

    // Bookkeeping of the physics world that holds this body.
    PhysicsWorld* world_ = nullptr;
    size_t index_ = 0;
    std::unique_ptr<PhysicsBody> body_;  // while simulated
    std::vector<Collider*> solids_;      // the colliders in its compound, by child index
    bool compoundDirty_ = false;
    Vec3 force_{0, 0, 0};
    Vec3 impulse_{0, 0, 0};
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
    Vec3 writtenPosition_{0, 0, 0};  // the pose the last step left on the transform
    Quat writtenRotation_{1, 0, 0, 0};
    Vec3 pulledVelocity_{0, 0, 0};  // the velocities the last step left in the fields
    Vec3 pulledAngular_{0, 0, 0};
    float builtMass_ = -1;
    Vec3 stepVelocity_{0, 0, 0};  // the speed it had going into the step (for contact reports)
    Vec3 lastPosition_{0, 0, 0};  // kinematic: where the previous step found it
    bool hasLastPosition_ = false;
};

}  // namespace engine
