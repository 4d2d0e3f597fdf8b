#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

template <class T>
class TypeBuilder;
class ColliderShape;
class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

// Base of every collider. A collider takes part in physics while it is enabled on an active
// object; it follows its transform's world pose and lossy scale, offset by `center` (in the
// object's local units). Solid colliders under a simulated Rigidbody (on the same object or
// a parent) move with that body; every other collider is moved by its transform each step.
//
// Changes to its pose, shape fields, `isTrigger`, scale or the rigid body above take effect
// at the next physics step; a collider enabled since the last step is placed at once when a
// query comes first.
class Collider : public Component {
  public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};

    Collider();
    ~Collider() override;

    // The enabled Rigidbody on this object or the nearest parent that has one; null if none.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider at its transform's current pose.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Bind(TypeBuilder<Collider>& t);

  protected:
    // Everything the shape depends on apart from scale; the shape is rebuilt when it changes.
    struct ShapeKey {
        Vec4 values{0, 0, 0, 0};
        std::string name;
        uint64_t revision = 0;
        bool operator==(const ShapeKey&) const = default;
    };
    virtual ShapeKey Key() const = 0;
    // The shape at an absolute world `scale`, around the collider's origin (`center` is applied
    // by the caller). `convexOnly` when a simulated body carries it. Null when degenerate.
    virtual std::unique_ptr<ColliderShape> MakeShape(const Vec3& scale, bool convexOnly) const = 0;

  private:
    friend class PhysicsWorld;

    // Bookkeeping of the physics world that holds this collider.
    PhysicsWorld* world_ = nullptr;
    size_t index_ = 0;
    std::unique_ptr<ColliderShape> shape_;
    ShapeKey builtKey_;
    Vec3 builtScale_{0, 0, 0};
    bool builtConvexOnly_ = false;
    std::unique_ptr<PhysicsBody> body_;  // when it stands alone
    PhysicsBody* carrier_ = nullptr;     // its own body, a rigid body's compound, or null
    Rigidbody* builtRigidbody_ = nullptr;
    bool builtTrigger_ = false;
    int builtKind_ = -1;
    // Its transform's pose stamp and the object structure as the last step saw them: the same
    // stamp means an unmoved collider, the same structure the same body above it.
    uint64_t poseStamp_ = 0;
    uint64_t structureVersion_ = 0;
    Rigidbody* foundRigidbody_ = nullptr;
    uint64_t rigidbodyEpoch_ = 0;
    // attachedRigidbody's answer (before its enabled check), good while the structure holds.
    mutable Rigidbody* nearestRigidbody_ = nullptr;
    mutable uint64_t nearestVersion_ = 0;
    Mat4 bodyKey_{0};  // in a compound: its centre's frame relative to the body when last built
    Vec3 centerKey_{0, 0, 0};
};

}  // namespace engine
