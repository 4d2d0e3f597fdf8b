/*
 * Answers layout queries by running RectLayout from the outermost canvas on each call. Nothing is
 * cached, so a changed field shows in the next query, at the cost of a full walk up the parents.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void RectTransform::Bind(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}
ENGINE_REGISTER(RectTransform);

Rect RectTransform::ScreenRectOf(const GameObject& go) {
    return RectLayout::ToScreen(RectLayout::Of(go));
}
Vec2 RectTransform::PixelScaleOf(const GameObject& go) {
    return RectLayout::Of(go).scale;
}

Rect RectTransform::ScreenRect() const {
    return ScreenRectOf(gameObject());
}
// Leaves out this object's scale and the canvas's: 100 units at pixel scale 2 still report 100,
// while ScreenRect is 200 pixels wide.
Vec2 RectTransform::RectSize() const {
    return RectLayout::Of(gameObject()).rectSize;
}
Vec2 RectTransform::PixelScale() const {
    return PixelScaleOf(gameObject());
}

// Stops at the first canvas found, unlike Graphic::canvas, which goes on to the outermost; the two
// differ under nested canvases.
Canvas* RectTransform::canvas() const {
    for (const GameObject* g = &gameObject(); g; g = g->ParentObject())
        if (Canvas* c = g->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace engine
