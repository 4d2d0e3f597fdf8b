/*
 * Answers questions about a canvas by walking up its parent objects. The last canvas met on the
 * way is the root, and only the root's scaler sets the scale for the canvases nested below it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace engine {

ENGINE_ENUM_NAMES(Canvas::RenderMode, {"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay});

void Canvas::Bind(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode);
    t.field("sortingOrder", &Canvas::sortingOrder);
}
ENGINE_REGISTER(Canvas);

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const auto* scaler = root->gameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    const float k = scaler->ScaleFactor();
    // Zero, negative, infinite and NaN factors all become 1, so the result is a positive finite
    // number.
    return (k > 0 && std::isfinite(k)) ? k : 1;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // No early stop: the outermost canvas wins, enabled or not.
    for (const GameObject* g = gameObject().ParentObject(); g; g = g->ParentObject())
        if (Canvas* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

Rect Canvas::ScreenRect() const {
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

bool Canvas::IsShown() const {
    // Covers inactive parents in one test, so the loop checks only the enabled flags.
    if (!gameObject().activeInHierarchy()) return false;
    for (const GameObject* g = &gameObject(); g; g = g->ParentObject())
        for (Canvas* c : g->GetComponents<Canvas>())
            if (!c->enabled()) return false;
    return true;
}

}  // namespace engine
