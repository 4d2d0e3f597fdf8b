/*
 * Compares the control's `interactable` flag with the note every late update and switches the note
 * only on a difference; an object without a Selectable counts as unlocked.
 */
#include "game/gameplay/LockNote.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace roadside {

ENGINE_REGISTER(LockNote);

void LockNote::Bind(engine::TypeBuilder<LockNote>& t) {
    t.field("note", &LockNote::note).required();
}

void LockNote::OnEnable() {
    LateUpdate();
}

void LockNote::LateUpdate() {
    const engine::Selectable* control = GetComponent<engine::Selectable>();
    const bool locked = control && !control->interactable;
    if (note && note->activeSelf() != locked) note->SetActive(locked);
}

}  // namespace roadside
