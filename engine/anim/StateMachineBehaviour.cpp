#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

// Out of line so the vtable lives in one object file.
StateMachineBehaviour::~StateMachineBehaviour() = default;

}  // namespace engine
