#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Component;

// What a component needs from the clock module to run its routines and delayed calls. The
// scheduler implements it; components reach it through their world, so the object model does
// not depend on the module that keeps the clocks.
class RoutineRunner {
  public:
    virtual ~RoutineRunner() = default;

    virtual RoutineHandle Start(Component* owner, Routine r) = 0;
    virtual void Stop(RoutineHandle h) = 0;
    virtual void StopAll(const Component* owner) = 0;

    virtual void Invoke(Component* owner, const std::string& op, float delay, float rate) = 0;
    virtual void CancelInvoke(const Component* owner, const std::string& op) = 0;
    virtual void CancelInvoke(const Component* owner) = 0;
    virtual bool IsInvoking(const Component* owner, const std::string& op) const = 0;
};

}  // namespace engine
