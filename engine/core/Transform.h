#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Every game object has exactly one, as its first component. Local values are stored; world
// values are derived through the parent chain.
class Transform final : public Component {
  public:
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        PoseChanged();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        PoseChanged();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        PoseChanged();
    }
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;

    void Translate(const Vec3& d, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vec3& target, const Vec3& up = math::Up);

    Transform* parent() const { return parent_; }
    // Keeps the world pose when `worldPositionStays`, otherwise keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(i); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    // A child by name, or a path of names separated by '/'. Inactive children count.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root();

    // Changes whenever this transform's world pose may have changed: its own local values, a
    // parent's, or its parent itself. A reader that remembers it knows without walking the
    // parents whether anything moved (the physics does, each step, for every collider).
    uint64_t PoseStamp() const { return poseStamp_; }

  private:
    friend class GameObject;
    friend class World;
    friend class SceneLoader;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    static inline uint64_t poseClock_ = 0;
    uint64_t poseStamp_ = ++poseClock_;
    // World values as of a pose stamp: read many times a frame, changed far less often.
    mutable Mat4 world_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable uint64_t worldStamp_ = 0, rotationStamp_ = 0, scaleStamp_ = 0;
    // Stamps this transform and everything under it.
    void PoseChanged();
    void StampTree(uint64_t stamp);
};

}  // namespace engine
