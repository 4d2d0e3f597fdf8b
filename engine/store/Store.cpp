/*
 * Looks up the current world on each call, caching nothing.
 */
#include "engine/store/Store.h"

#include "engine/core/World.h"

namespace engine {

Store& Store::Get() {
    return World::Current().store();
}

}  // namespace engine
