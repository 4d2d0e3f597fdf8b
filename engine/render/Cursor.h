#pragma once

namespace engine {

// Whether the game wants the mouse pointer captured for looking around (walking) or free for
// panels and dialogs. The window owns the real capture: it follows this wish while it has
// focus, lets go on Escape or focus loss, and takes the pointer again on the next click into
// the window, so the player can always get the pointer back.
class Cursor {
  public:
    static void SetLocked(bool locked);
    static bool IsLocked();
    // Counts every change of the wish, so the window can tell a fresh request from an old one.
    static unsigned Generation();
};

}  // namespace engine
