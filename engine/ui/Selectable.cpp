/*
 * Keeps the pressed state from pointer events and derives the tint from it and from
 * IsInteractable. Interactability is worked out afresh on each call by walking up the parents, so
 * nothing has to be told when an ancestor is locked or released.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Bind(TypeBuilder<Selectable>& t) {
    t.base<PointerHandler>();
    t.field("interactable", &Selectable::interactable);
    t.field("normalColor", &Selectable::normalColor);
    t.field("highlightedColor", &Selectable::highlightedColor);
    t.field("pressedColor", &Selectable::pressedColor);
    t.field("disabledColor", &Selectable::disabledColor);
    t.field("targetGraphic", &Selectable::targetGraphic);
}
ENGINE_REGISTER(Selectable);

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // A locked control locks the controls it holds: one switch greys out a whole group (the
    // terminal's order sizes while a tanker is out).
    for (const GameObject* g = gameObject().ParentObject(); g; g = g->ParentObject())
        for (const Selectable* s : g->GetComponents<Selectable>())
            if (s->enabled() && !s->interactable) return false;
    return true;
}

Color Selectable::StateColor() const {
    // Disabled is tested first because OnPointerDown sets pressed_ even on a control that is not
    // interactable.
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    return normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
}
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}
void Selectable::OnDisable() {
    // A control disabled while held would otherwise still count as pressed when enabled again, if
    // the release never reached it.
    pressed_ = false;
}

}  // namespace engine
