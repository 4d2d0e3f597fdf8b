#pragma once

#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class World;
class Canvas;
class Graphic;

// The order in which interface graphics draw, shared by the renderer and the pointer hit
// test so that what is hit is always what is seen on top: root canvases by sortingOrder, then
// hierarchy order (scenes in load order, roots and siblings in order); inside a canvas,
// depth first, a parent before its children.
class UIOrder {
  public:
    struct Item {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;  // the root canvas
        Rect rect;                 // screen pixels
        Rect clip;                 // screen pixels; hits and drawing outside it are cut
    };

    // Shown root canvases, bottom first.
    static std::vector<Canvas*> Canvases(World& world);
    // Every drawn graphic, bottom first.
    static std::vector<Item> Graphics(World& world);
    // The topmost drawn raycast-target graphic whose rectangle and clip contain the point
    // (the last such one of Graphics()), found without walking what lies below it.
    static Graphic* HitAt(World& world, const Vec2& screenPoint);
};

}  // namespace engine
