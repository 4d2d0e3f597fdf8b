#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerHandler.h"
#include "kits/colorpicker/ColorPicker.h"

namespace kits {

// The pressable part of a colour picker: the saturation-value square or the hue strip. The
// press and each drag pick at the pointer, clamped to the area.
class ColorPickerArea : public engine::PointerHandler {
  public:
    enum class Kind { SaturationValue = 0, Hue = 1 };

    Kind kind = Kind::SaturationValue;
    engine::Ref<ColorPicker> picker;

    static void Bind(engine::TypeBuilder<ColorPickerArea>& t);

    bool ReceivesDrag() const override { return true; }
    // Picks at a screen point (pixels, y down), as the pointer does.
    void PickAt(const engine::Vec2& screenPoint);

  protected:
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
};

}  // namespace kits
