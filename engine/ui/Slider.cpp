/*
 * Maps pointer positions to a value and the value to anchors. A press or drag becomes a fraction
 * along the rectangle, then a value through SetNormalizedValue and SetValue, which clamps, redraws
 * and notifies in that order. The direction is interpreted both in SetFromPointer and in
 * UpdateVisuals, and the two must agree or the handle would leave the pointer.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_ENUM_NAMES(Slider::Direction, {"LeftToRight", Slider::Direction::LeftToRight},
                  {"RightToLeft", Slider::Direction::RightToLeft},
                  {"BottomToTop", Slider::Direction::BottomToTop},
                  {"TopToBottom", Slider::Direction::TopToBottom});

void Slider::Bind(TypeBuilder<Slider>& t) {
    t.base<Selectable>();
    t.field("direction", &Slider::direction);
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.field("value", &Slider::value_);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
}
ENGINE_REGISTER(Slider);

float Slider::ClampValue(float v) const {
    // minValue may exceed maxValue, but std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range when a limit is not whole: with a maximum of 2.5, 2.5 rounds to
    // 3 and is brought back to 2.5.
    if (wholeNumbers) v = std::clamp(std::round(v), lo, hi);
    return v;
}

void Slider::SetValue(float v) {
    const float nv = ClampValue(v);
    // Listeners may set the same value again without starting a loop, since an unchanged value
    // stops here.
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    onValueChanged.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = ClampValue(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // This also works for a reversed range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) t = 0;
    SetValue(minValue + (maxValue - minValue) * math::Clamp01(t));
}

void Slider::OnEnable() {
    // A scene may hold a value outside the range it also sets.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(const Vec2& p) {
    const Rect r = RectTransform::ScreenRectOf(gameObject());
    float t = 0;
    switch (direction) {
        case Direction::LeftToRight:
            // With the rectangle at x 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 from
            // right to left. A drag beyond the ends is clamped later, in SetNormalizedValue.
            t = r.width > 0 ? (p.x - r.x) / r.width : 0;
            break;
        case Direction::RightToLeft:
            t = r.width > 0 ? 1 - (p.x - r.x) / r.width : 0;
            break;
        // Screen y grows downwards.
        case Direction::BottomToTop:
            t = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0;
            break;
        case Direction::TopToBottom:
            t = r.height > 0 ? (p.y - r.y) / r.height : 0;
            break;
    }
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        // For a reversed direction at t 0.25, the fill spans 0.75 to 1 and the handle sits at
        // 0.75. The anchors of the other axis are left alone.
        fill->anchorMin[axis] = reversed ? 1 - t : 0;
        fill->anchorMax[axis] = reversed ? 1 : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - t : t;
    }
}

}  // namespace engine
