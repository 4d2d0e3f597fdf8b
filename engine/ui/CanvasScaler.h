#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

// Sits beside a Canvas and sets its pixels-per-unit from the screen size. With
// ScaleWithScreenSize the canvas is laid out in units of `referenceResolution` and scaled by
//   exp(lerp(log(w / rw), log(h / rh), matchWidthOrHeight)),
// so 0 keeps the reference width fitting the screen, 1 the reference height, and values
// between blend the two geometrically.
class CanvasScaler final : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;  // 0..1
    float scaleFactor = 1;         // ConstantPixelSize only

    static void Bind(TypeBuilder<CanvasScaler>& t);

    float ScaleFactorFor(int screenWidth, int screenHeight) const;
    float ScaleFactor() const;  // for the current Screen size
};

}  // namespace engine
