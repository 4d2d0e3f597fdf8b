/*
 * Owns an object's components and links them to it, while its place in the tree is read through
 * its transform. Changes of activity and new components are reported to the world, which acts on
 * them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::~GameObject() {
    // Components go before the object; the transform last, since others may read it.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Only the object's own flag changes here; activeInHierarchy_ is left to the world.
    activeSelf_ = on;
    world_->OnActiveChanged(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    return Attach(type.create(), type);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    Component* raw = c.get();
    // Owner and type are set before the world is told, since the component's accessors dereference
    // both.
    raw->gameObject_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(c));
    StructureChanged();
    world_->OnComponentAdded(raw);
    return raw;
}

Component* GameObject::GetComponent(const std::string& typeName) const {
    // Components waiting to be destroyed are passed over, so a replacement added in the same frame
    // is found.
    for (auto& c : components_)
        if (!c->IsDestroyPending() && c->type().IsA(typeName)) return c.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> out;
    out.reserve(transform_->children().size());
    for (Transform* c : transform_->children()) out.push_back(&c->gameObject());
    return out;
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

std::string GameObject::Path() const {
    std::string p = name;
    // Built from the leaf upwards: "Hand", then "Arm/Hand", then "Body/Arm/Hand".
    for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}

}  // namespace engine
