/*
 * Gives each object a shared handle, numbered from 1, and nulls its pointer on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : handle_(std::make_shared<ObjectHandle>()) {
    handle_->ptr = this;
    handle_->id = nextId++;
}

Object::~Object() {
    handle_->ptr = nullptr;
}

}  // namespace engine
