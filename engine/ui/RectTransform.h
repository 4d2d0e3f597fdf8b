#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;
class Canvas;

// Layout of an interface object inside its parent's rectangle. Sits beside the object's
// Transform. The layout fields are in canvas units with y up, as in a maths diagram:
// anchor (0, 0) is the parent's bottom-left corner, (1, 1) its top-right, and a positive
// anchoredPosition.y moves the object up. Per axis:
//   size        = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot point = parentMin + lerp(anchorMin, anchorMax, pivot) * parentSize + anchoredPosition
// The Transform's local position (x, y) adds to anchoredPosition and its local scale (x, y)
// scales the rectangle about its pivot, so move and scale tweens of interface objects show
// on screen; rotation is not part of the layout.
//
// The Canvas object's rectangle is the whole screen divided by the canvas's scale factor. An
// object in between without a RectTransform passes its parent's rectangle on unchanged.
// ScreenRect() is the result in pixels, y down from the top-left, for the current Screen size.
class RectTransform final : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    static void Bind(TypeBuilder<RectTransform>& t);

    Rect ScreenRect() const;
    // The rectangle's size in its own canvas units (before scales).
    Vec2 RectSize() const;
    // Pixels per local unit, per axis (canvas scale factor times every local scale on the way).
    Vec2 PixelScale() const;
    // The nearest canvas above or on this object; null when the object is under no canvas.
    Canvas* canvas() const;

    void SetAnchors(const Vec2& min, const Vec2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretches over the whole parent rectangle.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }

    // The same computations for any object, with or without a RectTransform of its own.
    static Rect ScreenRectOf(const GameObject& go);
    static Vec2 PixelScaleOf(const GameObject& go);
};

}  // namespace engine
