#pragma once

#include <cassert>
#include <cstddef>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to a game object or component. Reads as null once its target has been
// removed, so a reference left behind by an unloaded scene simply counts as none.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) handle_ = static_cast<const Object*>(p)->Handle();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    static Ref FromHandle(std::shared_ptr<ObjectHandle> h) {
        Ref r;
        r.handle_ = std::move(h);
        return r;
    }

    T* get() const {
        if (!handle_ || !handle_->ptr) return nullptr;
        return static_cast<T*>(handle_->ptr);
    }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing a null Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }
    void Reset() { handle_.reset(); }

  private:
    std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace engine
