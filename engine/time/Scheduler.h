#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

class Component;
class Time;

// Runs the routines and delayed calls of every component. A wait set during a frame is
// checked from the next frame on, so `WaitForSeconds(0)` and `NextFrame` both resume one
// frame later, whatever phase started them.
class Scheduler : public RoutineRunner {
  public:
    explicit Scheduler(Time& time) : time_(time) {}
    ~Scheduler() override;

    RoutineHandle Start(Component* owner, Routine r) override;
    void Stop(RoutineHandle h) override;
    void StopAll(const Component* owner) override;
    bool IsRunning(RoutineHandle h) const;
    size_t RunningCount() const;

    void Invoke(Component* owner, const std::string& op, float delay, float rate) override;
    void CancelInvoke(const Component* owner, const std::string& op) override;
    void CancelInvoke(const Component* owner) override;
    bool IsInvoking(const Component* owner, const std::string& op) const override;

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
