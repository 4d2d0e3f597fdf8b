#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

// The layout arithmetic behind RectTransform, step by step, so a walk down the hierarchy
// (drawing, hit testing) lays out each object once from its parent instead of from the root.
class RectLayout {
  public:
    // Maps an object's local units to screen pixels with y up: pixel = origin + scale * local.
    // The object's rectangle in local units starts at rectMin (its pivot is the local origin).
    struct Frame {
        Vec2 origin{0, 0};
        Vec2 scale{1, 1};
        Vec2 rectMin{0, 0};
        Vec2 rectSize{0, 0};
    };

    // The whole screen at `pixelsPerUnit` (a root canvas's frame).
    static Frame Screen(float pixelsPerUnit);
    // The frame of `go` inside its parent's frame (the parent's own when `go` has no
    // RectTransform, or when `go` holds the root canvas whose frame `parent` already is).
    static Frame Child(const Frame& parent, const GameObject& go);
    // The frame of any object, walked from its outermost canvas (or the screen).
    static Frame Of(const GameObject& go);
    // Pixels, y down from the top-left of the current screen.
    static Rect ToScreen(const Frame& f);
};

}  // namespace engine
