#pragma once

namespace engine {

// The size in pixels of what the game draws into: the window's drawable area, or 1280x720
// in a headless run. The window code keeps it current; tests set it to lay out at other sizes.
class Screen {
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // Sizes below one pixel are taken as one, so layout never divides by zero.
    static void SetSize(int w, int h);
};

}  // namespace engine
