#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object;

// Shared between an object and every Ref to it. The object clears `ptr` when it is really
// removed (end of frame), so a Ref can never reach freed memory.
struct ObjectHandle {
    Object* ptr = nullptr;
    uint64_t id = 0;
};

// Base of everything a Ref can point at: game objects and components.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return handle_->id; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }

    // True once Destroy has been asked for; the object still works until the frame ends.
    bool IsDestroyPending() const { return destroyPending_; }

  protected:
    friend class World;
    friend class GameObject;
    std::shared_ptr<ObjectHandle> handle_;
    bool destroyPending_ = false;
};

}  // namespace engine
