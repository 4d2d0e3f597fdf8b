/*
 * Passes a component's requests on to its game object and that object's world, which holds the
 * routine runner for routines and delayed calls. Nearly all of it follows the owner and type
 * pointers, so a component must be attached to an object before these calls are made.
 */
#include "engine/core/Component.h"

#include "engine/core/RoutineRunner.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::TypeName() const {
    return type_->name;
}
World& Component::world() const {
    return gameObject_->world();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the world is told, so isActiveAndEnabled already gives the new answer during
    // the notification.
    enabled_ = on;
    gameObject_->world().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's state counts: a disabled component on an active object may still start
    // routines.
    if (!gameObject_->activeInHierarchy()) {
        Log::Warning("Routine not started: " + gameObject_->Path() + " is inactive");
        return {};
    }
    return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& h) {
    if (h) world().routines().Stop(h);
    h = {};
}

void Component::StopAllRoutines() {
    world().routines().StopAll(this);
}

void Component::Invoke(const std::string& op, float delay) {
    // The rate of -1 marks a single call, against the caller's rate in InvokeRepeating.
    world().routines().Invoke(this, op, delay, -1);
}
void Component::InvokeRepeating(const std::string& op, float delay, float rate) {
    world().routines().Invoke(this, op, delay, rate);
}
void Component::CancelInvoke(const std::string& op) {
    world().routines().CancelInvoke(this, op);
}
void Component::CancelInvoke() {
    world().routines().CancelInvoke(this);
}
bool Component::IsInvoking(const std::string& op) const {
    return world().routines().IsInvoking(this, op);
}

bool Component::CallOp(const std::string& op, const OpArg& arg) {
    const OpInfo* info = type_->FindOp(op);
    if (!info) {
        Log::Error("No operation " + op + " on " + type_->name + " of " + gameObject_->Path());
        return false;
    }
    info->call(this, arg);
    // True means the operation was found and called, not that it achieved anything.
    return true;
}

}  // namespace engine
