#include "engine/ui/Selectable.h"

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
    return interactable && isActiveAndEnabled();
}

Color Selectable::StateColor() const {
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
    pressed_ = false;
}

}  // namespace engine
