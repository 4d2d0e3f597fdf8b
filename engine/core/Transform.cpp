/*
 * Stores a transform's local pose and derives world values through the parent chain, caching
 * matrix, rotation and scale lazily. A pose change draws a new number from a shared clock and
 * stamps the whole subtree; each cache remembers the stamp it was built at and rebuilds on a
 * mismatch. World setters convert to local values through the parent, then stamp. Code that writes
 * a local field directly must therefore call PoseChanged afterwards, or readers get stale world
 * values.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <sstream>

#include "engine/core/World.h"

namespace engine {

Vec3 Transform::localEulerAngles() const {
    return math::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vec3& d) {
    localRotation_ = math::Euler(d);
    PoseChanged();
}

void Transform::PoseChanged() {
    StampTree(++poseClock_);
}

void Transform::StampTree(uint64_t stamp) {
    poseStamp_ = stamp;
    for (Transform* c : children_) c->StampTree(stamp);
}

Mat4 Transform::LocalToWorld() const {
    // Cache stamps start at 0 and pose stamps at 1 or more, so the first read computes the matrix.
    if (worldStamp_ != poseStamp_) {
        Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
        world_ = parent_ ? parent_->LocalToWorld() * m : m;
        worldStamp_ = poseStamp_;
    }
    return world_;
}

Mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vec3 Transform::position() const {
    return parent_ ? Vec3(parent_->LocalToWorld() * Vec4(localPosition_, 1)) : localPosition_;
}

Quat Transform::rotation() const {
    if (rotationStamp_ != poseStamp_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationStamp_ = poseStamp_;
    }
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    if (scaleStamp_ != poseStamp_) {
        worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        scaleStamp_ = poseStamp_;
    }
    return worldScale_;
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? Vec3(parent_->WorldToLocal() * Vec4(p, 1)) : p;
    PoseChanged();
}

void Transform::SetRotation(const Quat& q) {
    // Solves parent * local = q for local; normalizing keeps rounding errors from building up over
    // repeated calls.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    PoseChanged();
}

Vec3 Transform::eulerAngles() const {
    return math::ToEuler(rotation());
}
void Transform::SetEulerAngles(const Vec3& d) {
    SetRotation(math::Euler(d));
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::forward() const {
    return rotation() * math::Forward;
}
Vec3 Transform::right() const {
    return rotation() * math::Right;
}
Vec3 Transform::up() const {
    return rotation() * math::Up;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(LocalToWorld() * Vec4(p, 1));
}
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(WorldToLocal() * Vec4(p, 1));
}
Vec3 Transform::TransformDirection(const Vec3& d) const {
    return rotation() * d;
}
Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::Translate(const Vec3& d, bool worldSpace) {
    SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(const Vec3& e, bool worldSpace) {
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    Quat q = math::Euler(e);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, up));
}

void Transform::SetParent(Transform* np, bool keepWorld) {
    if (np == parent_ || np == this) return;
    if (np && np->IsChildOf(this)) return;  // would make a loop
    // World values must be read before parent_ changes, since they are derived through it.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = np;
    if (np) np->children_.push_back(this);
    GameObject::StructureChanged();
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = np ? np->lossyScale() : Vec3(1);
        // World scale 2 under a parent of scale 4 gives local 0.5. A zero parent axis cannot be
        // divided out, so that axis takes the world scale as its local value.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // The scale was written after the setters stamped, and without keepWorld nothing has stamped
    // the new parent chain yet.
    PoseChanged();
    gameObject().world().OnActiveChanged(gameObject());
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    i = std::clamp(i, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + i, this);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        // Empty parts are skipped, so /A//B equals A/B and an empty path returns this transform.
        // The first match is final: a later sibling of the same name is not tried.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name == part && !c->gameObject().IsDestroyPending()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this, so a transform counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
