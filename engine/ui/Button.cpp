/*
 * Passes a delivered click on to the onClick listeners, testing interactability at the moment the
 * click arrives.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Button::Bind(TypeBuilder<Button>& t) {
    t.base<Selectable>();
    t.field("onClick", &Button::onClick);
}
ENGINE_REGISTER(Button);

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
