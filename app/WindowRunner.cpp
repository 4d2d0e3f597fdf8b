/*
 * Plays the game in a desktop window: SDL events become input state of the world, the world is
 * stepped, then drawn and shown. Open has to succeed first; after that either Run loops until the
 * player quits or the frame count is reached, or a caller asks for single frames through
 * DrawFrame. Both go through PollEvents and then StepAndDraw, so input is in place before the step
 * that reads it. Mouse capture combines the game's wish (engine::Cursor) with focus and
 * captureSuspended_, and is settled in UpdateCapture. Settings reach the window, camera and input
 * through ApplySettings.
 */
#include "app/WindowRunner.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/KeyTable.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Cursor.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Screen.h"

namespace app {

using engine::Key;
using Clock = std::chrono::steady_clock;

namespace {

// The runner whose Open succeeded last; null before that and again once that runner is destroyed.
WindowRunner* active = nullptr;
// Step length for DrawFrame and for runs with a frame count, so their result does not depend on
// the machine's speed.
constexpr float kFixedFrame = 1.0f / 60.0f;
// Longest real frame handed to the world (a stall or a dragged window is not a jump).
constexpr float kMaxFrame = 0.25f;
// About a quarter of the travel: a reading of 7999 counts as a stick at rest.
constexpr int kStickDeadZone = 8000;  // of 32767
// Right stick fully over turns the view about as fast as a brisk mouse movement.
constexpr float kStickLook = 0.6f;

double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace

WindowRunner* WindowRunner::Active() {
    return active;
}

// The initialisers of settings_ and stats_ read options_, so options_ must stay declared before
// them in the class.
WindowRunner::WindowRunner(engine::World& world, WindowOptions options)
    : world_(world),
      options_(std::move(options)),
      settings_(options_.settings ? *options_.settings : ownSettings_),
      stats_(options_.stats) {}

WindowRunner::~WindowRunner() {
    // A newer runner may have taken the place since; its pointer is left alone.
    if (active == this) active = nullptr;
    settings_.SaveIfChanged();
    engine::ScreenCapture::SetAvailable(false);
    // Pads are closed while the controller subsystem is still up; it is shut down at the end.
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    controllers_.clear();
    // GL objects go while the context still exists.
    ui_.reset();
    // scene_ and ui_ were built on *textures_, so the cache goes after both, and the window with
    // its GL context last.
    scene_.reset();
    textures_.reset();
    window_.reset();
    // SDL counts subsystem starts, so stopping one that never started here would take it from
    // another user.
    if (sdlInited_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

bool WindowRunner::Open() {
    // Settings handed in by the caller are used as they are; only the runner's own are read from
    // the config directory.
    if (!options_.settings) settings_.Load(options_.configDir);
    // A failure here does not stop the window from opening; the flag just tells the destructor
    // whether there is something to undo.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0) sdlInited_ = true;
    engine::WindowConfig cfg;
    cfg.fullscreen = settings_.fullscreen;
    cfg.vsync = settings_.vsync;
    std::string error;
    window_ = engine::Window::Open(cfg, &error);
    if (!window_) {
        std::fprintf(stderr, "roadside: %s; run with --headless to play without a window\n", error.c_str());
        return false;
    }
    // The cache comes after the window, whose GL context it needs, and before the two renderers
    // that take a reference to it.
    textures_ = std::make_unique<engine::GpuTextureCache>();
    scene_ = std::make_unique<engine::SceneRenderer>(*textures_);
    ui_ = std::make_unique<engine::UiRenderer>(*textures_);
    if (!scene_->ok() || !ui_->ok()) {
        std::fprintf(
            stderr,
            "roadside: the renderer did not start (%s); run with --headless to play without a window\n",
            (!scene_->ok() ? scene_->error() : ui_->error()).c_str());
        return false;
    }
    // Makes SDL send SDL_TEXTINPUT, which carries typed characters separately from key presses.
    SDL_StartTextInput();
    RebuildKeyTable();
    UpdateScreenSize();
    ApplySettings();
    // Wishes made before the window opened count as seen; only a later change of the generation
    // lifts a suspended capture.
    cursorGeneration_ = engine::Cursor::Generation();
    engine::ScreenCapture::SetAvailable(true);
    engine::Log::Info("Window open: " + window_->rendererName());
    // Set last, so Active() does not hand out a runner whose Open failed.
    active = this;
    return true;
}

// Can be called again after any change of the settings: the window mode and vsync are touched only
// where they differ. Without a window it returns at once and saves nothing.
void WindowRunner::ApplySettings() {
    if (!window_) return;
    if (window_->fullscreen() != settings_.fullscreen) window_->SetFullscreen(settings_.fullscreen);
    if (window_->vsync() != settings_.vsync) window_->SetVsync(settings_.vsync);
    // The setting is a factor on the default: 1 keeps it, 2 doubles the turn for the same mouse
    // movement.
    world_.input().SetMouseSensitivity(engine::Input::kDefaultMouseSensitivity * settings_.mouseSensitivity);
    engine::Camera::SetPlayerFieldOfView(settings_.fieldOfView);
    RebuildKeyTable();
    settings_.SaveIfChanged();
}

// Builds the scancode-to-key table from the natural layout and the player's bindings. Clearing and
// setting are separate passes because of swaps: with A moved from scancode 4 to 5 and B from 5 to
// 4, a single pass would set 5 to A and then wipe it while clearing B's old place.
void WindowRunner::RebuildKeyTable() {
    keyTable_ = KeyTable::Natural();
    const std::vector<Key> natural = keyTable_;
    // A rebound action moves its key: the new scancode gives the game key, and the old
    // scancode stops giving it unless another action was bound there.
    for (const auto& [action, key] : KeyTable::ActionKeys()) {
        auto it = settings_.keyBindings.find(action);
        if (it == settings_.keyBindings.end()) continue;
        // Several scancodes may give the same key; each is cleared except the one the action is
        // bound to. The test reads the untouched natural table, not the one being changed.
        for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
            if (natural[static_cast<size_t>(sc)] == key && sc != it->second)
                keyTable_[static_cast<size_t>(sc)] = Key::None;
    }
    for (const auto& [action, key] : KeyTable::ActionKeys()) {
        auto it = settings_.keyBindings.find(action);
        // A binding of 0 or outside the table sets nothing, and the natural scancodes are already
        // cleared, so such an action loses its keys. When two actions share a scancode, the later
        // one in ActionKeys wins.
        if (it != settings_.keyBindings.end() && it->second > 0 && it->second < SDL_NUM_SCANCODES)
            keyTable_[static_cast<size_t>(it->second)] = key;
    }
}

// Records the wish without touching SDL; UpdateCapture acts on it during the next PollEvents.
void WindowRunner::SetMouseCaptureWanted(bool wanted) {
    engine::Cursor::SetLocked(wanted);
}

// Mouse events come in window points, drawing in pixels. On a display with 2560 pixels across a
// 1280-point window the scale is 2, so a click at x = 100 lands on pixel 200.
void WindowRunner::UpdateScreenSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    window_->DrawableSize(w, h);
    window_->WindowSize(pw, ph);
    // A window without area still counts as 1x1, so later code never divides by or allocates for a
    // zero size.
    drawableW_ = std::max(w, 1);
    drawableH_ = std::max(h, 1);
    pointScaleX_ = pw > 0 ? static_cast<float>(drawableW_) / static_cast<float>(pw) : 1.0f;
    pointScaleY_ = ph > 0 ? static_cast<float>(drawableH_) / static_cast<float>(ph) : 1.0f;
    engine::Screen::SetSize(drawableW_, drawableH_);
}

void WindowRunner::SetFocused(bool focused) {
    // A repeated focus event must not release the keys or save the volume a second time.
    if (focused == focused_) return;
    focused_ = focused;
    engine::AudioSystem& audio = world_.audio();
    if (!focused) {
        // Nothing stays held while another window has the keyboard.
        world_.input().ReleaseAll();
        // Stays set when focus returns: the pointer remains free until the player clicks or the
        // game makes a new wish.
        captureSuspended_ = true;
        // A negative savedMasterVolume_ means nothing is saved. The check keeps an already muted 0
        // from replacing the real volume.
        if (settings_.muteInBackground && savedMasterVolume_ < 0) {
            savedMasterVolume_ = audio.masterVolume();
            audio.SetMasterVolume(0);
        }
        // A run with a frame count (tests, captures) keeps going whatever the focus does.
        paused_ = settings_.pauseOnFocusLoss && options_.frames == 0;
    } else {
        // A saved volume of 0 is valid and is put back too; only the negative mark means there was
        // no muting.
        if (savedMasterVolume_ >= 0) audio.SetMasterVolume(savedMasterVolume_);
        savedMasterVolume_ = -1;
        paused_ = false;
    }
}

// Brings SDL's relative mouse mode in line with what is wanted now. Safe to repeat, since SDL is
// called only when the state has to change.
void WindowRunner::UpdateCapture() {
    if (engine::Cursor::Generation() != cursorGeneration_) {
        // A fresh wish of the game (a panel closed, walking resumed) is followed at once.
        cursorGeneration_ = engine::Cursor::Generation();
        captureSuspended_ = false;
    }
    const bool want = engine::Cursor::IsLocked() && focused_ && !captureSuspended_;
    if (want != captured_) {
        // If SDL refuses to capture, captured_ stays false and the next call tries again. A
        // release counts as done even if SDL reports an error, so the cursor is shown in any case.
        if (SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE) == 0 || !want)
            captured_ = want;
        else
            captured_ = false;
        SDL_ShowCursor(captured_ ? SDL_DISABLE : SDL_ENABLE);
    }
    // While looking around, the pointer is the crosshair in the middle of the screen.
    if (captured_)
        world_.input().SetPointer(
            {static_cast<float>(drawableW_) * 0.5f, static_cast<float>(drawableH_) * 0.5f});
}

void WindowRunner::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // After the events, so a focus change or key press from this poll already counts; the axes
    // follow, ready for the coming step.
    UpdateCapture();
    FeedControllerAxes();
}

void WindowRunner::HandleEvent(const SDL_Event& e) {
    engine::Input& in = world_.input();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocused(true);
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0, e.key.keysym.mod);
            break;
        case SDL_TEXTINPUT:
            in.AddText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as finger events
            // Captured, only the movement matters and turns the view; free, the position matters
            // and moves the pointer.
            if (captured_) {
                float dy = static_cast<float>(e.motion.yrel) * pointScaleY_;
                in.AddMouseDelta(
                    {static_cast<float>(e.motion.xrel) * pointScaleX_, settings_.invertLook ? -dy : dy});
            } else {
                in.SetPointer({static_cast<float>(e.motion.x) * pointScaleX_,
                               static_cast<float>(e.motion.y) * pointScaleY_});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse clicks; taking both would press button 0 twice for
            // one finger.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            if (button < 0) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // The game wants the pointer but does not have it, for example after focus came back
            // or the back key was pressed.
            if (down && engine::Cursor::IsLocked() && !captured_) {
                // The click that takes the pointer back only does that.
                captureSuspended_ = false;
                UpdateCapture();
                // If the capture did not succeed, the click goes on to the game as an ordinary
                // one.
                if (captured_) break;
            }
            if (!captured_)
                in.SetPointer({static_cast<float>(e.button.x) * pointScaleX_,
                               static_cast<float>(e.button.y) * pointScaleY_});
            in.SetMouseButton(button, down);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // With flipped scrolling SDL reports reversed values; the factor turns them back, so a
            // y of -1 becomes 1.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            in.AddScroll({static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir});
            break;
        }
        // Finger positions are fractions of the window: x = 0.5 on a drawable 1920 wide is pixel
        // 960.
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The first finger down is the pointer, with mouse button 0 held while it touches.
            const engine::Vec2 p(e.tfinger.x * static_cast<float>(drawableW_),
                                 e.tfinger.y * static_cast<float>(drawableH_));
            if (e.type == SDL_FINGERDOWN) {
                ++fingersDown_;
                // Further fingers are only counted. When the first one lifts, a finger still down
                // does not take over; the next one to touch does.
                if (!fingerActive_) {
                    fingerActive_ = true;
                    finger_ = e.tfinger.fingerId;
                    in.SetPointer(p);
                    in.SetMouseButton(0, true);
                }
            } else if (fingerActive_ && e.tfinger.fingerId == finger_) {
                in.SetPointer(p);
                if (e.type == SDL_FINGERUP) {
                    in.SetMouseButton(0, false);
                    fingerActive_ = false;
                }
            }
            // A lift whose touch was never seen must not push the count below zero.
            if (e.type == SDL_FINGERUP) fingersDown_ = std::max(0, fingersDown_ - 1);
            in.SetTouchCount(fingersDown_);
            break;
        }
        // Here `which` is a device index, while the removal event carries the instance id. The map
        // is keyed by instance id so that removal finds the pad.
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // Already open: SDL counts opens of the same device, so this close gives back just
                // the extra one.
                if (controllers_.count(id))
                    SDL_GameControllerClose(pad);
                else {
                    controllers_[id] = pad;
                    const char* name = SDL_GameControllerName(pad);
                    engine::Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                engine::Log::Info("Game controller disconnected");
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

// Window shortcuts come first, then the table turns the scancode into a game key. The range check
// guards the table index.
void WindowRunner::HandleKey(int scancode, bool down, bool repeat, unsigned modifiers) {
    if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return;
    auto bound = [&](const char* action) {
        auto it = settings_.keyBindings.find(action);
        return it != settings_.keyBindings.end() && it->second == scancode;
    };
    const bool altEnter =
        (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) && (modifiers & KMOD_ALT);
    // Repeats are ignored, or holding the key would flip the mode back and forth.
    if (down && !repeat && (bound("fullscreen") || altEnter)) {
        settings_.fullscreen = !window_->fullscreen();
        ApplySettings();
        // What the window really did is what gets remembered.
        settings_.fullscreen = window_->fullscreen();
        settings_.SaveIfChanged();
        return;  // the window's key, not the game's
    }
    // No return here: the key still reaches the game if the table gives it one.
    if (down && !repeat && bound("stats")) stats_ = !stats_;
    if (down && bound("back")) captureSuspended_ = true;  // the pointer is never trapped
    // The game sees one press and one release however long the key is held.
    if (repeat) return;
    const Key k = keyTable_[static_cast<size_t>(scancode)];
    if (k != Key::None) world_.input().SetKeyState(k, down);
}

// Bindings hold SDL button names, turned into button numbers for comparison; an unknown name gives
// the invalid value and matches no button. The tests are independent, so one button bound to two
// actions does both. The directional pad is fixed to the arrow keys.
void WindowRunner::HandleControllerButton(int button, bool down) {
    auto is = [&](const char* action) {
        auto it = settings_.controllerBindings.find(action);
        return it != settings_.controllerBindings.end() &&
               SDL_GameControllerGetButtonFromString(it->second.c_str()) ==
                   static_cast<SDL_GameControllerButton>(button);
    };
    engine::Input& in = world_.input();
    if (is("primaryAction")) in.SetMouseButton(0, down);
    if (is("back")) in.SetKeyState(Key::Escape, down);
    // The pause button is the pause key: it opens and closes the station's pause.
    if (is("pause")) in.SetKeyState(Key::P, down);
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            in.SetKeyState(Key::UpArrow, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            in.SetKeyState(Key::DownArrow, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            in.SetKeyState(Key::LeftArrow, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            in.SetKeyState(Key::RightArrow, down);
            break;
        default:
            break;
    }
}

void WindowRunner::FeedControllerAxes() {
    if (controllers_.empty() || !focused_) return;
    // A reading of 20000 gives (20000 - 8000) / 24767, about 0.48. The lowest one, -32768, would
    // come out slightly past 1, which the clamp catches before the sign is put back.
    auto axis = [](SDL_GameController* pad, SDL_GameControllerAxis a) {
        int v = SDL_GameControllerGetAxis(pad, a);
        if (std::abs(v) < kStickDeadZone) return 0.0f;
        // Rescaled past the dead zone, so the stick starts from 0 instead of jumping.
        float s = (static_cast<float>(std::abs(v)) - kStickDeadZone) / (32767.0f - kStickDeadZone);
        return std::clamp(s, 0.0f, 1.0f) * (v < 0 ? -1.0f : 1.0f);
    };
    // The pads are added together, so any of them can steer; movement is clamped afterwards
    // because two full sticks would give 2.
    float lx = 0, ly = 0, rx = 0, ry = 0;
    for (auto& [id, pad] : controllers_) {
        lx += axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        ly += axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        rx += axis(pad, SDL_CONTROLLER_AXIS_RIGHTX);
        ry += axis(pad, SDL_CONTROLLER_AXIS_RIGHTY);
    }
    engine::Input& in = world_.input();
    // Only a deflected stick overrides, so the keyboard and mouse still work beside it.
    if (lx != 0) in.SetAxisOverride("Horizontal", std::clamp(lx, -1.0f, 1.0f));
    // SDL counts a stick pushed up as negative, while the game's vertical axis is positive for up.
    if (ly != 0) in.SetAxisOverride("Vertical", std::clamp(-ly, -1.0f, 1.0f));
    const float look = kStickLook * settings_.mouseSensitivity;
    if (rx != 0) in.SetAxisOverride("Mouse X", rx * look);
    if (ry != 0) in.SetAxisOverride("Mouse Y", (settings_.invertLook ? ry : -ry) * look);
}

// Draws the current state without stepping or swapping, which lets the paused loop and
// SaveScreenshot use it with a dt of 0. The overlay's draw time is that of the previous call,
// since this one is not finished yet.
void WindowRunner::Render(float dt) {
    UpdateScreenSize();
    const auto t0 = Clock::now();
    scene_->Render(world_, drawableW_, drawableH_);
    ui_->Render(world_, drawableW_, drawableH_, dt, stats_ ? StatsLines() : std::vector<std::string>{});
    lastDrawMs_ = MsSince(t0);
}

// Must run between Render and Swap, while the back buffer still holds the finished picture. A
// failed request is logged and the next one is still served.
void WindowRunner::ServeCaptureRequests() {
    for (const engine::ScreenCapture::Request& request : engine::ScreenCapture::TakeRequests()) {
        const std::string& file = request.path;
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        std::string error;
        bool ok = window_->ReadPixels(px, w, h);
        if (ok && request.scale > 1) {
            // Enlarge needs the original size, so w and h are multiplied afterwards: 640x360 at
            // scale 3 is written as 1920x1080.
            px = engine::ScreenCapture::Enlarge(px, w, h, request.scale);
            w *= request.scale;
            h *= request.scale;
        }
        if (!ok || !engine::ScreenCapture::WritePng(file, w, h, px, &error))
            engine::Log::Error("Screen capture " + file +
                               " failed: " + (error.empty() ? "cannot read the screen" : error));
    }
}

void WindowRunner::StepAndDraw(float dt) {
    const auto t0 = Clock::now();
    world_.Step(dt);
    lastStepMs_ = MsSince(t0);
    Render(dt);
    ServeCaptureRequests();
    window_->Swap();
    const double work = MsSince(t0);
    workMs_.push_back(work);
    // The last 60 frames feed the overlay's average; the totals below cover the whole run.
    if (workMs_.size() > 60) workMs_.erase(workMs_.begin());
    totalWorkMs_ += work;
    worstWorkMs_ = std::max(worstWorkMs_, work);
    ++measuredFrames_;
}

// One frame for callers that keep their own loop. It heeds neither the pause nor a quit request,
// and without a window it just steps the world.
void WindowRunner::DrawFrame() {
    if (!window_) {
        world_.Step(kFixedFrame);
        return;
    }
    PollEvents();
    StepAndDraw(kFixedFrame);
}

// Returns 1 without a window or when the requested screenshot fails, otherwise 0.
int WindowRunner::Run() {
    if (!window_) return 1;
    int done = 0;
    auto last = Clock::now();
    while (!quit_ && !world_.platform().quitRequested()) {
        const auto frameStart = Clock::now();
        PollEvents();
        // A quit found in this poll ends the run before another step changes the world.
        if (quit_) break;
        if (paused_) {
            // Out of focus: the world stands still; keep the picture and wait for the player.
            Render(0);
            window_->Swap();
            // With a null event SDL leaves what arrived in the queue for the next PollEvents. The
            // wait ends after 100 ms at most, so a quit asked for by the platform is noticed too.
            SDL_WaitEventTimeout(nullptr, 100);
            // Without this the whole pause would count as one long frame after returning.
            last = Clock::now();
            pacer_.Reset();
            continue;
        }
        float dt = kFixedFrame;
        if (options_.frames == 0) {
            dt = std::chrono::duration<float>(frameStart - last).count();
            // A 2-second stall moves the world by 0.25 s; the lower bound keeps dt above zero when
            // two frames start almost together.
            dt = std::clamp(dt, 1e-4f, kMaxFrame);
        }
        // Measured from start to start, so drawing and the frame cap's sleep are part of the next
        // dt.
        last = frameStart;
        StepAndDraw(dt);
        ++done;
        if (options_.frames > 0 && done >= options_.frames) break;
        // A cap of 0 leaves the pace to vsync or the machine.
        if (settings_.frameCap > 0)
            std::this_thread::sleep_until(pacer_.Next(Clock::now(), settings_.frameCap));
    }
    int rc = 0;
    if (!options_.screenshot.empty() && !SaveScreenshot(options_.screenshot)) rc = 1;
    // Tests the start option, not stats_, so switching the overlay by key does not affect this
    // report.
    if (options_.stats) {
        FrameTimes t = frameTimes();
        std::printf("frames %d, average frame %.2f ms, worst %.2f ms (%dx%d, %s)\n", t.frames, t.averageMs,
                    t.worstMs, drawableW_, drawableH_, window_->rendererName().c_str());
    }
    settings_.SaveIfChanged();
    return rc;
}

bool WindowRunner::SaveScreenshot(const std::string& file) {
    if (!window_) return false;
    // The back buffer is undefined after a swap: draw the same state again and read that.
    Render(0);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    std::string error;
    if (!window_->ReadPixels(px, w, h)) {
        engine::Log::Error("Screenshot " + file + " failed: cannot read the screen");
        return false;
    }
    if (!engine::ScreenCapture::WritePng(file, w, h, px, &error)) {
        engine::Log::Error("Screenshot failed: " + error);
        return false;
    }
    // Shows the picture just redrawn, so the window and the file agree.
    window_->Swap();
    return true;
}

WindowRunner::FrameTimes WindowRunner::frameTimes() const {
    FrameTimes t;
    t.frames = measuredFrames_;
    // Before the first measured frame the average is 0 instead of a division by zero.
    t.averageMs = measuredFrames_ ? totalWorkMs_ / measuredFrames_ : 0;
    t.worstMs = worstWorkMs_;
    return t;
}

// Called by Render between the 3D and the UI drawing, so the UI counts are read before the new UI
// pass. An average of 4 ms shows as 250 fps possible; with no frames measured yet both read 0.
std::vector<std::string> WindowRunner::StatsLines() const {
    double avg = 0;
    for (double m : workMs_) avg += m;
    if (!workMs_.empty()) avg /= static_cast<double>(workMs_.size());
    const auto& s = scene_->stats();
    const auto& u = ui_->stats();
    return {
        fmt::format("frame {:.2f} ms (world {:.2f}, draw {:.2f})  {:.0f} fps possible", avg, lastStepMs_,
                    lastDrawMs_, avg > 0 ? 1000.0 / avg : 0.0),
        fmt::format("3D: {} objects, {} culled, {} decals, {} lines, {} draws, {} triangles", s.objects,
                    s.culled, s.sprites, s.lines, s.drawCalls, s.triangles),
        fmt::format("UI: {} graphics, {} draws, {} vertices", u.graphics, u.drawCommands, u.vertices),
        fmt::format("{}x{}  {}", drawableW_, drawableH_, window_->rendererName()),
    };
}

}  // namespace app
