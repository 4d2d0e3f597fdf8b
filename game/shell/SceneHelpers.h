#pragma once

// The little switches every subsystem's components use on the objects their scene gives them.
// Each takes a reference that may be unset (an optional part of the scene) and then does
// nothing, so a caller needs no check of its own.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"

namespace roadside::helpers {

// The stored settings of the running world.
inline engine::Store& Store() {
    return engine::World::Current().store();
}

inline void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The first label on or under `obj`, inactive ones included: a panel's caption is often a
// child that is hidden until the panel shows.
inline void SetLabel(const engine::Ref<engine::GameObject>& obj, const std::string& text) {
    if (!obj) return;
    if (auto* label = obj->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

}  // namespace roadside::helpers
