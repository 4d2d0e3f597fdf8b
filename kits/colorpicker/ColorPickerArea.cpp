/*
 * Turns presses and drags into colour picks. Both pointer events pass their position to PickAt,
 * which scales it to 0..1 inside the object's present screen rectangle and hands it to the picker;
 * the kind decides whether height alone sets the hue or both axes set saturation and value.
 */
#include "kits/colorpicker/ColorPickerArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace kits {

ENGINE_REGISTER(ColorPickerArea);
ENGINE_ENUM_NAMES(ColorPickerArea::Kind, {"SaturationValue", ColorPickerArea::Kind::SaturationValue},
                  {"Hue", ColorPickerArea::Kind::Hue});

void ColorPickerArea::Bind(engine::TypeBuilder<ColorPickerArea>& t) {
    t.base<engine::PointerHandler>();
    t.field("kind", &ColorPickerArea::kind);
    t.field("picker", &ColorPickerArea::picker);
}

void ColorPickerArea::PickAt(const engine::Vec2& screenPoint) {
    ColorPicker* p = picker.get();
    if (!p) return;
    engine::Rect r = engine::RectTransform::ScreenRectOf(gameObject());
    // Leaves before the divisions below could meet a zero width or height.
    if (r.empty()) return;
    // With r.x 100 and a width of 200, a pointer at 150 gives 0.25 and one dragged out to 400
    // gives 1.
    float x = std::clamp((screenPoint.x - r.x) / r.width, 0.0f, 1.0f);
    // Screen y runs down; up the area is more value (or further round the hue circle).
    float y = std::clamp(1.0f - (screenPoint.y - r.y) / r.height, 0.0f, 1.0f);
    if (kind == Kind::Hue)
        p->SetHue(y);
    else
        p->SetSaturationValue(x, y);
}

void ColorPickerArea::OnPointerDown(const engine::PointerEventData& e) {
    PickAt(e.position);
}

void ColorPickerArea::OnDrag(const engine::PointerEventData& e) {
    PickAt(e.position);
}

}  // namespace kits
