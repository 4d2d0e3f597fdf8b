#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"

namespace engine {

class Component;
class Time;

// Runs the routines and delayed calls of every component. A wait set during a frame is
// checked from the next frame on, so `WaitForSeconds(0)` and `NextFrame` both resume one
// frame later, whatever phase started them.
class Scheduler {
  public:
    explicit Scheduler(Time& time) : time_(time) {}
    ~Scheduler();

    RoutineHandle Start(Component* owner, Routine r);
    void Stop(RoutineHandle h);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    size_t RunningCount() const;

    void Invoke(Component* owner, const std::string& op, float delay, float rate);
    void CancelInvoke(const Component* owner, const std::string& op);
    void CancelInvoke(const Component* owner);
    bool IsInvoking(const Component* owner, const std::string& op) const;

    // Resumes what came due; called once a frame after Update.
    void Tick();

  private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        bool hasOwner;
        Routine::Handle root;
        std::coroutine_handle<> current;
        RoutineWait wait;
        int64_t waitFrame = 0;
        bool dead = false;
        bool running = false;
    };
    struct Call {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string op;
        double due;
        float rate;  // < 0: once
        int64_t setFrame;
        bool dead = false;
    };
    bool Due(const Entry& e) const;
    void Resume(Entry& e);
    void Sweep();

    Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Call> calls_;
    uint64_t nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace engine
