/*
 * Computes rectangles from the outermost canvas downwards, each frame built from its parent's.
 * Frames keep y up; only ToScreen flips to y down.
 */
#include "engine/ui/RectLayout.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

RectLayout::Frame RectLayout::Screen(float k) {
    // Written as !(k > 0) so that NaN is caught too; k divides the screen size below.
    if (!(k > 0) || !std::isfinite(k)) k = 1;
    Frame f;
    f.scale = {k, k};
    f.rectSize = Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / k;
    return f;
}

RectLayout::Frame RectLayout::Child(const Frame& parent, const GameObject& go) {
    const auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return parent;
    const Transform& t = go.transform();
    // Under a 1920x1080 screen at scale 2 the parent is 960x540 units. Centred anchors and pivot
    // with sizeDelta 100 put the pivot at (480, 270), so origin is (960, 540) and rectMin (-50,
    // -50).
    const Vec2 size = (rt->anchorMax - rt->anchorMin) * parent.rectSize + rt->sizeDelta;
    const Vec2 anchorPoint = glm::mix(rt->anchorMin, rt->anchorMax, rt->pivot);
    const Vec2 pivotPos =
        parent.rectMin + anchorPoint * parent.rectSize + rt->anchoredPosition + Vec2(t.localPosition());
    Frame f;
    f.origin = parent.origin + parent.scale * pivotPos;
    f.scale = parent.scale * Vec2(t.localScale());
    f.rectMin = -rt->pivot * size;
    f.rectSize = size;
    return f;
}

RectLayout::Frame RectLayout::Of(const GameObject& go) {
    std::vector<const GameObject*> chain;
    for (const GameObject* g = &go; g; g = g->ParentObject()) chain.push_back(g);
    // The outermost canvas lays out the whole screen; above it nothing counts.
    size_t next = chain.size();
    Frame f = Screen(1);
    for (size_t i = chain.size(); i-- > 0;)
        if (const Canvas* c = chain[i]->GetComponent<Canvas>()) {
            f = Screen(c->scaleFactor());
            // The loop below starts at i - 1, so the canvas object's own RectTransform is not
            // applied. With no canvas the whole chain is laid out.
            next = i;  // the canvas object itself is the screen
            break;
        }
    while (next-- > 0) f = Child(f, *chain[next]);
    return f;
}

Rect RectLayout::ToScreen(const Frame& f) {
    const Vec2 a = f.origin + f.scale * f.rectMin;
    const Vec2 b = f.origin + f.scale * (f.rectMin + f.rectSize);
    // A negative scale swaps the corners, so they are sorted again.
    const Vec2 mn = glm::min(a, b), mx = glm::max(a, b);
    const float h = static_cast<float>(Screen::height());
    return Rect(mn.x, h - mx.y, mx.x - mn.x, mx.y - mn.y);
}

}  // namespace engine
