/*
 * Turns a press and drag on the stick's area into a value no longer than 1 and moves the knob to
 * match. Press and drag both go through MoveTo, which measures the finger from the centre of the
 * object's screen rectangle. Lifting the finger and disabling the component both go through
 * Release, so the value and the knob return to rest together.
 */
#include "kits/touch/TouchJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace kits {

ENGINE_REGISTER(TouchJoystick);

void TouchJoystick::Bind(engine::TypeBuilder<TouchJoystick>& t) {
    t.field("handle", &TouchJoystick::handle);
    t.field("radius", &TouchJoystick::radius);
    t.field("deadZone", &TouchJoystick::deadZone);
}

engine::Vec2 TouchJoystick::ValueFor(const engine::Vec2& centre, const engine::Vec2& point, float radius,
                                     float deadZone) {
    if (radius <= 0) return {0, 0};
    // Screen y runs down; pushing the stick up walks forward.
    engine::Vec2 v{(point.x - centre.x) / radius, (centre.y - point.y) / radius};
    const float len = glm::length(v);
    if (len < deadZone) return {0, 0};
    // Shortens the length and keeps the direction: with radius 60, a finger 120 pixels to the
    // right gives (2, 0), which becomes (1, 0).
    if (len > 1) v /= len;
    return v;
}

bool TouchJoystick::IsUsable() const {
    if (!isActiveAndEnabled()) return false;
    const auto* g = GetComponent<engine::Graphic>();
    return g && g->IsDrawn();
}

void TouchJoystick::OnPointerDown(const engine::PointerEventData& e) {
    held_ = true;
    MoveTo(e.position);
}

void TouchJoystick::OnDrag(const engine::PointerEventData& e) {
    // Drags still arriving after Release, say when the component was disabled under the finger,
    // must not move the stick again.
    if (held_) MoveTo(e.position);
}

void TouchJoystick::OnPointerUp(const engine::PointerEventData&) {
    Release();
}

void TouchJoystick::OnDisable() {
    Release();
}

void TouchJoystick::MoveTo(const engine::Vec2& point) {
    const engine::Vec2 centre = engine::RectTransform::ScreenRectOf(gameObject()).center();
    value_ = ValueFor(centre, point, radius, deadZone);
    if (handle) {
        // The knob is laid out in canvas units, y up, from the stick's centre.
        const engine::Vec2 scale = engine::RectTransform::PixelScaleOf(gameObject());
        // Pixels are divided by pixels per canvas unit: at scale 2, a full 60 pixel push places
        // the knob 30 units out.
        handle->anchoredPosition = {value_.x * radius / (scale.x > 0 ? scale.x : 1),
                                    value_.y * radius / (scale.y > 0 ? scale.y : 1)};
    }
}

void TouchJoystick::Release() {
    held_ = false;
    value_ = {0, 0};
    if (handle) handle->anchoredPosition = {0, 0};
}

}  // namespace kits
