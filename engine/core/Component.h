#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/OpArg.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;
class World;
class Collider;
class Routine;
struct Collision;

// A behaviour attached to a game object.
//
// Lifecycle, in the order the engine calls it:
//   Awake       once, when the object is created active or first becomes active in the
//               hierarchy. In a scene load every object's Awake runs before any OnEnable.
//   OnEnable    each time the component becomes enabled on an active object (after Awake;
//               parent before child when an object tree is activated).
//   Start       once, before the component's first Update, at the start of the first frame
//               in which it is enabled and active.
//   FixedUpdate each physics step (none while the time scale is 0), before Bullet steps.
//   Update      each frame; LateUpdate each frame after routines, tweens and animation.
//   OnDisable   when the component is disabled or its object leaves the active hierarchy,
//               and before OnDestroy.
//   OnDestroy   when the object or component is removed at the end of the frame.
// Deactivating the object stops the component's routines; disabling the component does not.
// Only types that override Update, FixedUpdate or LateUpdate are ticked.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    const std::string& TypeName() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& c) {}
    virtual void OnCollisionExit(const Collision& c) {}

    // Timed routines owned by this component; started routines run at once until their
    // first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& h);
    void StopAllRoutines();

    // Operations called by name after a delay of scaled game time.
    void Invoke(const std::string& op, float delay);
    void InvokeRepeating(const std::string& op, float delay, float rate);
    void CancelInvoke(const std::string& op);
    void CancelInvoke();
    bool IsInvoking(const std::string& op) const;

    // Calls a registered operation by name; false (with a log line) when it does not exist.
    bool CallOp(const std::string& op, const OpArg& arg = {});

  private:
    friend class GameObject;
    friend class World;
    friend class SceneLoader;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and no OnDisable since
    bool inStartList_ = false;
    bool removed_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
