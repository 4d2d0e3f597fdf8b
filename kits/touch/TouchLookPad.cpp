/*
 * Adds up finger drags until someone collects them. OnDrag adds to pending_ and TakeLook hands
 * over the sum and zeroes it, so several drags between two calls all count, and none counts twice.
 */
#include "kits/touch/TouchLookPad.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace kits {

ENGINE_REGISTER(TouchLookPad);

void TouchLookPad::Bind(engine::TypeBuilder<TouchLookPad>& t) {
    t.field("sensitivity", &TouchLookPad::sensitivity);
}

bool TouchLookPad::IsUsable() const {
    if (!isActiveAndEnabled()) return false;
    // When there is a graphic, its drawn state alone decides; the canvas is asked only for a pad
    // without one.
    if (const auto* g = GetComponent<engine::Graphic>()) return g->IsDrawn();
    const auto* c = gameObject().GetComponentInParent<engine::Canvas>();
    return c && c->IsShown();
}

void TouchLookPad::OnPointerDown(const engine::PointerEventData&) {
    held_ = true;
}

void TouchLookPad::OnDrag(const engine::PointerEventData& e) {
    if (!held_) return;
    // Screen y runs down; dragging up looks up.
    pending_ += engine::Vec2(e.delta.x, -e.delta.y) * sensitivity;
}

void TouchLookPad::OnPointerUp(const engine::PointerEventData&) {
    // pending_ is kept, so the last stretch of a drag still reaches TakeLook after the finger
    // lifts.
    held_ = false;
}

void TouchLookPad::OnDisable() {
    held_ = false;
    pending_ = {0, 0};
}

engine::Vec2 TouchLookPad::TakeLook() {
    engine::Vec2 out = pending_;
    pending_ = {0, 0};
    return out;
}

}  // namespace kits
