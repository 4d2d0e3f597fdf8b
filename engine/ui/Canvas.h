#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;

// The root of a piece of interface drawn over the 3D view. The component's enabled flag
// shows or hides everything under it (and takes it out of pointer hits). Among root canvases
// a higher sortingOrder draws on top; equal orders draw in hierarchy order, later on top.
// A canvas under another canvas draws as part of its parent; its enabled flag still hides
// its own subtree.
class Canvas final : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    static void Bind(TypeBuilder<Canvas>& t);

    // Pixels per canvas unit: from an enabled CanvasScaler on this object, else 1.
    float scaleFactor() const;
    // No canvas above this one.
    bool isRootCanvas() const;
    // The outermost canvas this one belongs to (itself for a root canvas).
    Canvas* rootCanvas() const;
    // The whole screen, in pixels.
    Rect ScreenRect() const;
    // This canvas and every canvas above it are enabled and on active objects.
    bool IsShown() const;
};

}  // namespace engine
