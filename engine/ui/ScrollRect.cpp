/*
 * Scrolls by moving the content's anchoredPosition, while all the reasoning is done on screen
 * rectangles in pixels. Drags and wheel steps go through ScrollBy, which moves, clamps and then
 * notifies; SetNormalizedPosition computes a target corner instead. Both rely on MoveContentPixels
 * to turn pixels, y down, into the parent's units, y up.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Elastic is accepted as a name but behaves as Clamped.
ENGINE_ENUM_NAMES(ScrollRect::MovementType, {"Unrestricted", ScrollRect::MovementType::Unrestricted},
                  {"Clamped", ScrollRect::MovementType::Clamped},
                  {"Elastic", ScrollRect::MovementType::Clamped});

void ScrollRect::Bind(TypeBuilder<ScrollRect>& t) {
    t.base<PointerHandler>();
    t.field("content", &ScrollRect::content);
    t.field("viewport", &ScrollRect::viewport);
    t.field("horizontal", &ScrollRect::horizontal);
    t.field("vertical", &ScrollRect::vertical);
    t.field("movementType", &ScrollRect::movementType);
    t.field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.field("onValueChanged", &ScrollRect::onValueChanged);
    // Binds the starting position that Start applies, not the live one, which is computed from the
    // rectangles.
    t.field("normalizedPosition", &ScrollRect::startPosition_);
}
ENGINE_REGISTER(ScrollRect);

Rect ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v->ScreenRect();
    return RectTransform::ScreenRectOf(gameObject());
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return {0, 1};
    const Rect cr = c->ScreenRect(), vr = ViewRect();
    const float hiddenX = cr.width - vr.width, hiddenY = cr.height - vr.height;
    // Screen y grows downwards; 1 means the top edge is in view.
    const float x = hiddenX > 0 ? (vr.x - cr.x) / hiddenX : 0;
    // With content 300 high, a view 100 high and the content's top 50 above the view's, hiddenY is
    // 200 and y is 1 - 50 / 200 = 0.75. Content that fits reports 1, the top.
    const float y = hiddenY > 0 ? 1 - (vr.y - cr.y) / hiddenY : 1;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(const Vec2& p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect cr = c->ScreenRect(), vr = ViewRect();
    // Content smaller than the view hides nothing, so it lines up with the view's top left
    // whatever p is. The horizontal and vertical switches are not consulted here.
    const float hiddenX = std::max(0.0f, cr.width - vr.width),
                hiddenY = std::max(0.0f, cr.height - vr.height);
    const float targetX = vr.x - math::Clamp01(p.x) * hiddenX;
    const float targetY = vr.y - (1 - math::Clamp01(p.y)) * hiddenY;
    const Vec2 before = c->anchoredPosition;
    MoveContentPixels({targetX - cr.x, targetY - cr.y});
    if (c->anchoredPosition != before) onValueChanged.Invoke();
}

void ScrollRect::ScrollBy(const Vec2& pixels) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 before = c->anchoredPosition;
    MoveContentPixels({horizontal ? pixels.x : 0.0f, vertical ? pixels.y : 0.0f});
    if (movementType == MovementType::Clamped) Clamp();
    // Compared after clamping, so pushing against an edge that gives no net movement raises no
    // event.
    if (c->anchoredPosition != before) onValueChanged.Invoke();
}

void ScrollRect::MoveContentPixels(const Vec2& pixels) {
    RectTransform* c = content.get();
    if (!c) return;
    // anchoredPosition is in the content's parent units, y up.
    const GameObject* parent = c->gameObject().ParentObject();
    const Vec2 scale = parent ? RectTransform::PixelScaleOf(*parent) : Vec2(1, 1);
    // A zero scale would divide by zero below, so the content stays where it is.
    if (scale.x == 0 || scale.y == 0) return;
    // At a scale of 2, a move of (10, 20) pixels adds (5, -10).
    c->anchoredPosition += Vec2(pixels.x / scale.x, -pixels.y / scale.y);
}

void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect cr = c->ScreenRect(), vr = ViewRect();
    Vec2 d{0, 0};
    if (horizontal) {
        // Content that fits is pinned to the left edge. Otherwise only a gap is closed: with a
        // view from 0 to 100 and content from -250 to 50, the right edge falls short and d.x is
        // 50.
        if (cr.width <= vr.width || cr.x > vr.x)
            d.x = vr.x - cr.x;
        else if (cr.xMax() < vr.xMax())
            d.x = vr.xMax() - cr.xMax();
    }
    if (vertical) {
        if (cr.height <= vr.height || cr.y > vr.y)
            d.y = vr.y - cr.y;
        else if (cr.yMax() < vr.yMax())
            d.y = vr.yMax() - cr.yMax();
    }
    if (d != Vec2(0, 0)) MoveContentPixels(d);
}

void ScrollRect::Start() {
    SetNormalizedPosition(startPosition_);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    ScrollBy(e.delta);
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    // Wheel away from the user shows what is above: the content moves down.
    ScrollBy(Vec2(-e.scroll.x, e.scroll.y) * scrollSensitivity);
}

}  // namespace engine
