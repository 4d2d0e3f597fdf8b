#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

struct WindowConfig {
    std::string title = "Roadside";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // desktop-sized borderless
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;  // benchmarks and tests that only read pixels back
};

// An SDL window with an OpenGL 3.3 core context made current on this thread.
class Window {
  public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Null with the reason in `error` when there is no display (SDL's offscreen and dummy
    // video drivers count as none unless SDL_VIDEODRIVER asks for them) or no GL 3.3.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string* error);

    SDL_Window* sdl() const { return window_; }
    uint32_t id() const;
    // Pixels of the GL framebuffer, and points of the window (they differ on high-DPI screens).
    void DrawableSize(int& w, int& h) const;
    void WindowSize(int& w, int& h) const;

    bool fullscreen() const { return fullscreen_; }
    // Covers the display the window is on, borderless, and back to the window it was.
    void SetFullscreen(bool on);
    bool vsync() const { return vsync_; }
    void SetVsync(bool on);
    void Swap();

    // The back buffer as RGBA, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) const;
    const std::string& rendererName() const { return rendererName_; }

  private:
    Window() = default;
    void RestoreWindowed();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    // Where the window was before it went fullscreen, to go back there.
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
    bool vsync_ = true;
    bool ownsVideo_ = false;
    std::string rendererName_;
};

}  // namespace engine
