/*
 * Polls the named key in Update and flips the target's own active flag on the frame the key goes
 * down; Toggle, also registered as an operation, does nothing when no target is set.
 */
#include "kits/touch/KeyToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace kits {

ENGINE_REGISTER(KeyToggle);

void KeyToggle::Bind(engine::TypeBuilder<KeyToggle>& t) {
    t.field("key", &KeyToggle::key);
    t.field("target", &KeyToggle::target).required();
    t.op("Toggle", &KeyToggle::Toggle);
}

void KeyToggle::Update() {
    const engine::Key k = engine::KeyFromName(key);
    if (k != engine::Key::None && world().input().KeyWentDown(k)) Toggle();
}

void KeyToggle::Toggle() {
    if (target) target->SetActive(!target->activeSelf());
}

}  // namespace kits
