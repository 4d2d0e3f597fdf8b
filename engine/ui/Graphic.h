#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;
class Canvas;
class RectTransform;

// Something drawn on a canvas and, with raycastTarget, hit by the pointer. Disabling the
// component hides it and takes it out of hits, as deactivating the object does.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    static void Bind(TypeBuilder<Graphic>& t);

    RectTransform* rectTransform() const;
    // The object's rectangle in pixels (its parent's when it has no RectTransform).
    Rect ScreenRect() const;
    // The root canvas it is drawn on; null when there is none.
    Canvas* canvas() const;
    // Enabled, on an active object, under a root canvas, with every canvas on the way shown.
    bool IsDrawn() const;

  private:
    // The canvases on the way up, asked for by every draw and hit test: found again only when
    // some object gained or lost a component or a parent.
    mutable std::vector<const Canvas*> canvases_;
    mutable uint64_t canvasesVersion_ = 0;
};

}  // namespace engine
