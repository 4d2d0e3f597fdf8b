/*
 * Flips a stored state on click and mirrors it in the graphic.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Bind(TypeBuilder<Toggle>& t) {
    t.base<Selectable>();
    t.field("isOn", &Toggle::isOn_);
    t.field("onValueChanged", &Toggle::onValueChanged);
    t.field("graphic", &Toggle::graphic);
}
ENGINE_REGISTER(Toggle);

void Toggle::SetIsOn(bool on) {
    // An unchanged state raises no event, so a listener may safely set it again.
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    onValueChanged.Invoke();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::OnEnable() {
    // Loading can write isOn_ directly, so the graphic is brought into line here.
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace engine
