#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace kits {

// A colour panel built from interface images: a saturation-value square on the left, a hue
// strip beside it and a swatch showing the result. Pressing or dragging on the square or the
// strip picks; the panel lays itself out inside its own rectangle the first time it is shown,
// so a scene only places an object with a RectTransform (under a canvas) and this component.
// A scene that wants its own layout places the square and the strip as children carrying a
// ColorPickerArea of each kind: the panel fills them in and makes only what is missing.
class ColorPicker : public engine::Component {
  public:
    // Cells per side of the saturation-value square, and segments of the hue strip.
    static constexpr int kSquareCells = 12;
    static constexpr int kHueSegments = 36;

    // The colour as hue, saturation and value, each 0..1.
    float hue = 0;
    float saturation = 1;
    float value = 1;
    // After each change of the colour.
    engine::EventList onColorChanged;

    static void Bind(engine::TypeBuilder<ColorPicker>& t);

    void Awake() override;

    engine::Color color() const { return FromHsv(hue, saturation, value); }
    void SetHue(float h);
    void SetSaturationValue(float s, float v);
    void SetColor(const engine::Color& c);

    void Show();
    void Hide();
    void Toggle();

    engine::GameObject* square() const { return square_.get(); }
    engine::GameObject* hueStrip() const { return hueStrip_.get(); }
    engine::Image* swatch() const { return swatch_.get(); }

    static engine::Color FromHsv(float h, float s, float v);
    // Hue, saturation and value of an opaque colour.
    static engine::Vec3 ToHsv(const engine::Color& c);

  private:
    void Build();
    void Refresh();
    void Changed();

    engine::Ref<engine::GameObject> square_;
    engine::Ref<engine::GameObject> hueStrip_;
    engine::Ref<engine::Image> swatch_;
    engine::Ref<engine::RectTransform> squareMarker_;
    engine::Ref<engine::RectTransform> hueMarker_;
    std::vector<engine::Ref<engine::Image>> cells_;
};

}  // namespace kits
