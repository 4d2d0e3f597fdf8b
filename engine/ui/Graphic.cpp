/*
 * Answers where a graphic lies and whether it shows, by walking from its object up through the
 * parents. The rectangle is worked out on each call, while the canvases found on the way are
 * cached for IsDrawn.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Bind(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}
ENGINE_REGISTER(Graphic);

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Rect Graphic::ScreenRect() const {
    return RectTransform::ScreenRectOf(gameObject());
}

Canvas* Graphic::canvas() const {
    Canvas* root = nullptr;
    // No stop at the first canvas: each one further up replaces the last, so the outermost wins.
    for (const GameObject* g = &gameObject(); g; g = g->ParentObject())
        if (Canvas* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

bool Graphic::IsDrawn() const {
    if (!isActiveAndEnabled()) return false;
    if (canvasesVersion_ != GameObject::StructureVersion()) {
        canvases_.clear();
        for (const GameObject* g = &gameObject(); g; g = g->ParentObject())
            for (Canvas* c : g->GetComponents<Canvas>()) canvases_.push_back(c);
        canvasesVersion_ = GameObject::StructureVersion();
    }
    // Only the list of canvases is cached; their enabled flags are read afresh, so hiding a canvas
    // needs no new walk.
    for (const Canvas* c : canvases_)
        if (!c->enabled()) return false;
    return !canvases_.empty();
}

}  // namespace engine
