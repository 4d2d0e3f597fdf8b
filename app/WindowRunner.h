#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/FramePacer.h"
#include "app/PlayerSettings.h"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace engine {
class World;
class Window;
class GpuTextureCache;
class SceneRenderer;
class UiRenderer;
enum class Key;
}  // namespace engine

namespace app {

struct WindowOptions {
    int frames = 0;          // frames to run; 0 until the player quits
    std::string screenshot;  // PNG written after the last of `frames`
    std::string configDir;   // where settings.json lives; empty keeps settings in memory
    bool stats = false;      // frame time and draw counts in the corner (F3 switches)
    // Settings kept by someone else (the program's preferences); the window loads its own
    // from `configDir` when this is null.
    PlayerSettings* settings = nullptr;
};

// The game in a desktop window: SDL events into the world's Input, one world frame per
// displayed frame, the 3D view and every canvas drawn, screenshots. Runs with a fixed
// 1/60 s frame when a frame count is given (tests, captures), on the real clock otherwise,
// never faster than the frame cap (60 by default: the fuel gauge moves once per frame).
class WindowRunner {
  public:
    WindowRunner(engine::World& world, WindowOptions options);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // The open window, or null (the script runner asks before taking screenshots).
    static WindowRunner* Active();

    // Opens the window. Without a display it prints one line suggesting --headless and
    // returns false.
    bool Open();
    // Runs until the player quits, the game asks to quit, or `frames` have run; the exit code.
    int Run();
    // One frame: events, one world frame of 1/60 s, drawing. For a caller that drives the
    // frames itself (the script runner).
    void DrawFrame();
    // Draws the current state once more and writes it as a PNG.
    bool SaveScreenshot(const std::string& file);

    // Whether the game wants the mouse captured for looking (same as engine::Cursor).
    void SetMouseCaptureWanted(bool wanted);
    bool mouseCaptured() const { return captured_; }
    bool quitRequested() const { return quit_; }
    PlayerSettings& settings() { return settings_; }
    // Applies the settings that take effect at once (window, mouse, view); saves them.
    void ApplySettings();

    struct FrameTimes {
        double averageMs = 0;  // work per frame: events, world frame, drawing, swap
        double worstMs = 0;
        int frames = 0;
    };
    FrameTimes frameTimes() const;

  private:
    void PollEvents();
    void HandleEvent(const SDL_Event& e);
    void HandleKey(int scancode, bool down, bool repeat, unsigned modifiers);
    void HandleControllerButton(int button, bool down);
    void FeedControllerAxes();
    void UpdateCapture();
    void UpdateScreenSize();
    void SetFocused(bool focused);
    void Render(float dt);
    void ServeCaptureRequests();
    void StepAndDraw(float dt);
    void RebuildKeyTable();
    std::vector<std::string> StatsLines() const;

    engine::World& world_;
    WindowOptions options_;
    PlayerSettings ownSettings_;
    PlayerSettings& settings_;
    std::unique_ptr<engine::Window> window_;
    FramePacer pacer_;
    std::unique_ptr<engine::GpuTextureCache> textures_;
    std::unique_ptr<engine::SceneRenderer> scene_;
    std::unique_ptr<engine::UiRenderer> ui_;
    std::map<int, SDL_GameController*> controllers_;  // by joystick instance id
    std::vector<engine::Key> keyTable_;               // SDL scancode -> game key

    bool quit_ = false;
    bool focused_ = true;
    bool paused_ = false;
    bool captured_ = false;
    bool captureSuspended_ = false;  // Escape or focus loss let go; a click takes it back
    unsigned cursorGeneration_ = 0;
    bool stats_ = false;
    bool sdlInited_ = false;
    float savedMasterVolume_ = -1;
    int drawableW_ = 0, drawableH_ = 0;
    float pointScaleX_ = 1, pointScaleY_ = 1;  // window points -> drawable pixels
    bool fingerActive_ = false;                // a finger acts as the pointer (the first one down)
    long long finger_ = 0;
    int fingersDown_ = 0;

    std::vector<double> workMs_;  // recent frames
    double totalWorkMs_ = 0, worstWorkMs_ = 0;
    int measuredFrames_ = 0;
    double lastStepMs_ = 0, lastDrawMs_ = 0;
};

}  // namespace app
