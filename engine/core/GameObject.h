#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
class World;
class TypeInfo;

class GameObject final : public Object {
  public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    Component* GetComponent(const std::string& typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Changes whenever any object anywhere gains or loses a component or a parent: a cache of
    // what lies under an object is good while this stays the same.
    static uint64_t StructureVersion() { return structureVersion_; }

    // "Parent/Child" path from the scene root, for messages.
    std::string Path() const;
    std::vector<GameObject*> ChildObjects() const;
    GameObject* ParentObject() const;

  private:
    friend class World;
    friend class Scene;
    friend class Transform;
    friend class SceneLoader;
    GameObject() = default;
    Component* Attach(std::unique_ptr<Component> c, const TypeInfo& type);
    static void StructureChanged() { ++structureVersion_; }
    static inline uint64_t structureVersion_ = 1;

    // Sole owner of the components. Order matters: lookups return the first match, and the
    // destructor frees from the back.
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    World* world_ = nullptr;
    bool activeSelf_ = true;
    // Starts false while activeSelf_ starts true, so a new object is not found by searches that
    // skip inactive ones until this is set.
    bool activeInHierarchy_ = false;
    bool live_ = false;     // false while a scene or clone is still being put together
    bool removed_ = false;  // being freed at the end of this frame
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    // Ensure supplies the type record that Attach stores in the component, which lookup by type
    // name later reads.
    const TypeInfo& info = TypeRegistry::Get().Ensure<T>();
    return static_cast<T*>(Attach(std::make_unique<T>(), info));
}

// Whether `c` is a `T`. A component's class is that of its registered type, so the answer is
// found once per registered type (by a cast) and remembered, instead of casting on every look.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);  // an interface beside Component
    } else {
        static std::vector<signed char> known;  // by type index: 1 a T, -1 not, 0 not asked yet
        const size_t i = c->type().index;
        if (i >= known.size()) known.resize(i + 1, 0);
        if (known[i] == 0) known[i] = dynamic_cast<T*>(c) ? 1 : -1;
        return known[i] > 0 ? static_cast<T*>(c) : nullptr;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroyPending())
            if (T* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (T* t = ComponentAs<T>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole branch, since the children are reached only
    // after this check.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    // Depth first: a match deep under the first child wins over one directly on the second child.
    for (GameObject* child : ChildObjects())
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    // Own components come first, then each child's branch in sibling order, the same order
    // GetComponentInChildren searches.
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* child : ChildObjects())
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object itself, so a component here wins over one on an ancestor. Active flags
    // are not looked at.
    for (const GameObject* g = this; g; g = g->ParentObject())
        if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
