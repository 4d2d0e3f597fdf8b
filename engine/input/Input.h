#pragma once

#include <array>
#include <map>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

class World;

// Keyboard, mouse, pointer, typed text and named axes for one world.
//
// The window code and the script runner feed raw events at any time (SetKeyState,
// SetMouseButton, SetPointer, AddMouseDelta, AddText, ...). Everything fed is latched at the
// start of the next frame (BeginFrame) and stays the same for the whole frame, so every
// component sees one consistent state however the frame's events were interleaved. Edges
// (GetKeyDown/GetKeyUp, mouse button down/up, back key) last exactly that one frame and are
// cleared in EndFrame. A key pressed and released before a frame starts shows both its
// down and its up edge in that frame, so a quick tap is never lost.
//
// Named axes: "Horizontal" (A/D and left/right arrows) and "Vertical" (S/W and down/up
// arrows) move towards the pressed direction at `sensitivity` units a second, back to 0 at
// `gravity` units a second, and snap to 0 first when the opposite direction is pressed;
// they run on real time, so menus driven by axes work while the game is paused. "Mouse X" and
// "Mouse Y" are this frame's mouse motion times the mouse sensitivity (Y positive upwards).
// An axis override (touch joystick, script runner) replaces an axis's value for one frame:
// set before a frame, it holds in that frame; set during a frame, it holds in the next.
class Input {
  public:
    static constexpr int kMouseButtons = 3;
    static constexpr float kAxisGravity = 3.0f;
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kDefaultMouseSensitivity = 0.1f;

    explicit Input(World& w);

    // Called at the start of each frame, after the frame's events were fed in.
    void BeginFrame();
    // Called at the end of each frame: clears the one-frame edges.
    void EndFrame();

    // --- feeding (window events, script runner) -------------------------------------------
    void SetKeyState(Key k, bool down);
    void SetMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
    void SetPointer(const Vec2& pixels);         // y down from the window's top-left
    void AddMouseDelta(const Vec2& pixels);      // relative motion, y down
    void AddScroll(const Vec2& wheel);           // wheel steps, y positive away from the user
    void AddText(const std::string& utf8);       // text typed (control characters are dropped)
    void SetTouchCount(int n);
    void SetAxisOverride(const std::string& axis, float value);
    // Drops everything held: the window lost focus, so no key stays stuck down.
    void ReleaseAll();

    // --- this frame's state -----------------------------------------------------------------
    bool KeyHeld(Key k) const;
    bool KeyWentDown(Key k) const;
    bool KeyWentUp(Key k) const;
    bool AnyKeyWentDown() const;
    bool MouseHeld(int button) const;
    bool MouseWentDown(int button) const;
    bool MouseWentUp(int button) const;
    Vec2 pointer() const { return pointer_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    Vec2 scrollDelta() const { return scroll_; }
    const std::string& typedText() const { return typed_; }
    int touchCount() const { return touchCount_; }
    // The smoothed value (or this frame's override); 0 with one log line for an unknown axis.
    float Axis(const std::string& name) const;
    // -1, 0 or 1 from the keys (mouse axes: the unsmoothed motion), or the override.
    float AxisRaw(const std::string& name) const;
    // The platform's back key (Escape on the desktop, the Android back button) went down.
    bool BackWentDown() const { return KeyWentDown(Key::Escape); }

    float mouseSensitivity() const { return mouseSensitivity_; }
    void SetMouseSensitivity(float s) { mouseSensitivity_ = s; }

    // --- static accessors on the current world -----------------------------------------------
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    static bool AnyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();
    static Vec2 MouseScrollDelta();
    static int TouchCount();
    static std::string InputString();
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool BackPressed();

  private:
    struct Button {
        bool pending = false;      // latest fed state
        bool held = false;         // state this frame
        bool pendingDown = false;  // edges fed since the last frame start
        bool pendingUp = false;
        bool down = false;  // edges this frame
        bool up = false;
    };
    struct KeyAxis {
        Key positive, negative, altPositive, altNegative;
        float value = 0;
    };
    static void Feed(Button& b, bool down);
    static void Latch(Button& b);
    float KeyAxisRaw(const KeyAxis& a) const;
    const KeyAxis* FindKeyAxis(const std::string& name) const;
    bool KnownAxis(const std::string& name) const;

    World& world_;
    std::array<Button, static_cast<size_t>(Key::Count)> keys_{};
    std::array<Button, kMouseButtons> mouse_{};
    Vec2 pointer_{0, 0}, pendingPointer_{0, 0};
    Vec2 mouseDelta_{0, 0}, pendingMouseDelta_{0, 0};
    Vec2 scroll_{0, 0}, pendingScroll_{0, 0};
    std::string typed_, pendingTyped_;
    int touchCount_ = 0, pendingTouchCount_ = 0;
    float mouseSensitivity_ = kDefaultMouseSensitivity;
    KeyAxis horizontal_{Key::D, Key::A, Key::RightArrow, Key::LeftArrow};
    KeyAxis vertical_{Key::W, Key::S, Key::UpArrow, Key::DownArrow};
    std::map<std::string, float> overrides_, pendingOverrides_;
    mutable std::set<std::string> reportedUnknown_;
};

}  // namespace engine
