/*
 * Collects device events as they arrive and turns them into a state that holds still for one
 * frame. The setters write only to pending values; BeginFrame copies these into the values that
 * queries read, and then moves the smoothed key axes. EndFrame clears what lasts a single frame,
 * so queries belong between the two. The static accessors forward to the input of the current
 * World.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kVertical = "Vertical";
constexpr const char* kMouseX = "Mouse X";
constexpr const char* kMouseY = "Mouse Y";

size_t Index(Key k) {
    return static_cast<size_t>(k);
}
bool ValidKey(Key k) {
    return k > Key::None && k < Key::Count;
}
bool ValidButton(int b) {
    return b >= 0 && b < Input::kMouseButtons;
}

// Keeps whole UTF-8 sequences and drops control characters (Enter, Tab and Backspace
// arrive as keys, not as text).
std::string PrintableOnly(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // The unsigned type matters: where char is signed, the bytes of a multi-byte sequence would be
    // negative and fail the test. The bytes 61 09 C3 A9 come out as 61 C3 A9, without the tab.
    for (unsigned char c : s)
        if (c >= 0x20 && c != 0x7f) out.push_back(static_cast<char>(c));
    return out;
}
}  // namespace

Input::Input(World& w) : world_(w) {}

void Input::Feed(Button& b, bool down) {
    // A repeated report of the same state is ignored, so a key that auto-repeats while held does
    // not count as pressed again.
    if (down == b.pending) return;
    b.pending = down;
    if (down)
        b.pendingDown = true;
    else
        b.pendingUp = true;
}

void Input::Latch(Button& b) {
    // A press and release between two frames leaves held false but both down and up true, so a
    // short tap is not lost. pending itself is kept, so a held key needs no new events.
    b.held = b.pending;
    b.down = b.pendingDown;
    b.up = b.pendingUp;
    b.pendingDown = b.pendingUp = false;
}

void Input::BeginFrame() {
    for (auto& k : keys_) Latch(k);
    for (auto& m : mouse_) Latch(m);
    pointer_ = pendingPointer_;
    // Movement and scroll add up between frames and restart from zero, whereas the pointer
    // position and touch count stay until they are set again.
    mouseDelta_ = pendingMouseDelta_;
    pendingMouseDelta_ = {0, 0};
    scroll_ = pendingScroll_;
    pendingScroll_ = {0, 0};
    typed_ = std::move(pendingTyped_);
    // A moved-from string or map has no guaranteed content, so it is emptied before new input is
    // added.
    pendingTyped_.clear();
    touchCount_ = pendingTouchCount_;
    overrides_ = std::move(pendingOverrides_);
    pendingOverrides_.clear();

    // Real time: a paused game still answers the keys.
    const float dt = world_.time().frameUnscaledDelta();
    for (KeyAxis* a : {&horizontal_, &vertical_}) {
        // Reads the held flags, so the keys must be latched first. Opposite keys held together
        // give 0 and let the axis fall back to rest.
        const float target = KeyAxisRaw(*a);
        if (target == 0) {
            a->value = math::MoveTowards(a->value, 0.0f, kAxisGravity * dt);
        } else {
            // Going from 0.6 towards -1 restarts at 0 in the same frame, rather than first working
            // off the 0.6.
            if (a->value != 0 && (a->value > 0) != (target > 0)) a->value = 0;  // snap
            a->value = math::MoveTowards(a->value, target, kAxisSensitivity * dt);
        }
    }
}

// Held flags, pointer, touch count and smoothed axis values survive into the next frame.
void Input::EndFrame() {
    for (auto& k : keys_) k.down = k.up = false;
    for (auto& m : mouse_) m.down = m.up = false;
    mouseDelta_ = {0, 0};
    scroll_ = {0, 0};
    typed_.clear();
    overrides_.clear();
}

void Input::SetKeyState(Key k, bool down) {
    if (ValidKey(k)) Feed(keys_[Index(k)], down);
}

void Input::SetMouseButton(int button, bool down) {
    if (ValidButton(button)) Feed(mouse_[button], down);
}

void Input::SetPointer(const Vec2& pixels) {
    pendingPointer_ = pixels;
}
void Input::AddMouseDelta(const Vec2& pixels) {
    pendingMouseDelta_ += pixels;
}
void Input::AddScroll(const Vec2& wheel) {
    pendingScroll_ += wheel;
}
void Input::AddText(const std::string& utf8) {
    pendingTyped_ += PrintableOnly(utf8);
}
void Input::SetTouchCount(int n) {
    pendingTouchCount_ = n < 0 ? 0 : n;
}

void Input::SetAxisOverride(const std::string& axis, float value) {
    if (!KnownAxis(axis)) {
        // insert().second is true only for a new name, so each unknown axis is logged once, even
        // if AxisRaw meets it as well.
        if (reportedUnknown_.insert(axis).second) Log::Error("Input: no axis named \"" + axis + "\"");
        return;
    }
    // Takes effect at the next BeginFrame and for that frame only; a lasting override must be set
    // again every frame.
    pendingOverrides_[axis] = value;
}

void Input::ReleaseAll() {
    // Goes through Feed, so keys that were down report a normal release in the next frame.
    for (auto& k : keys_) Feed(k, false);
    for (auto& m : mouse_) Feed(m, false);
    pendingTouchCount_ = 0;
}

bool Input::KeyHeld(Key k) const {
    return ValidKey(k) && keys_[Index(k)].held;
}
bool Input::KeyWentDown(Key k) const {
    return ValidKey(k) && keys_[Index(k)].down;
}
bool Input::KeyWentUp(Key k) const {
    return ValidKey(k) && keys_[Index(k)].up;
}
bool Input::AnyKeyWentDown() const {
    for (auto& k : keys_)
        if (k.down) return true;
    for (auto& m : mouse_)
        if (m.down) return true;
    return false;
}
bool Input::MouseHeld(int b) const {
    return ValidButton(b) && mouse_[b].held;
}
bool Input::MouseWentDown(int b) const {
    return ValidButton(b) && mouse_[b].down;
}
bool Input::MouseWentUp(int b) const {
    return ValidButton(b) && mouse_[b].up;
}

float Input::KeyAxisRaw(const KeyAxis& a) const {
    float v = 0;
    // A main key and its alternate together still give 1, not 2.
    if (KeyHeld(a.positive) || KeyHeld(a.altPositive)) v += 1;
    if (KeyHeld(a.negative) || KeyHeld(a.altNegative)) v -= 1;
    return v;
}

const Input::KeyAxis* Input::FindKeyAxis(const std::string& name) const {
    if (name == kHorizontal) return &horizontal_;
    if (name == kVertical) return &vertical_;
    return nullptr;
}

bool Input::KnownAxis(const std::string& name) const {
    return FindKeyAxis(name) || name == kMouseX || name == kMouseY;
}

float Input::Axis(const std::string& name) const {
    // An override replaces the smoothed value outright. Mouse axes have no smoothing and fall
    // through to AxisRaw.
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    if (const KeyAxis* a = FindKeyAxis(name)) return a->value;
    return AxisRaw(name);
}

float Input::AxisRaw(const std::string& name) const {
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    if (const KeyAxis* a = FindKeyAxis(name)) return KeyAxisRaw(*a);
    // Pixels are y down; looking up is a positive "Mouse Y".
    if (name == kMouseX) return mouseDelta_.x * mouseSensitivity_;
    // Moving up by 5 pixels is a delta of -5, which at a sensitivity of 2 gives 10.
    if (name == kMouseY) return -mouseDelta_.y * mouseSensitivity_;
    if (reportedUnknown_.insert(name).second) Log::Error("Input: no axis named \"" + name + "\"");
    return 0;
}

// --- static accessors ----------------------------------------------------------------------

namespace {
// Looked up on each call, so the accessors follow a change of the current World.
Input& Current() {
    return World::Current().input();
}
}  // namespace

bool Input::GetKey(Key k) {
    return Current().KeyHeld(k);
}
bool Input::GetKeyDown(Key k) {
    return Current().KeyWentDown(k);
}
bool Input::GetKeyUp(Key k) {
    return Current().KeyWentUp(k);
}
bool Input::AnyKeyDown() {
    return Current().AnyKeyWentDown();
}
bool Input::GetMouseButton(int b) {
    return Current().MouseHeld(b);
}
bool Input::GetMouseButtonDown(int b) {
    return Current().MouseWentDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    return Current().MouseWentUp(b);
}
Vec2 Input::MousePosition() {
    return Current().pointer();
}
Vec2 Input::MouseScrollDelta() {
    return Current().scrollDelta();
}
int Input::TouchCount() {
    return Current().touchCount();
}
std::string Input::InputString() {
    return Current().typedText();
}
// Gives the eased value for key axes; GetAxisRaw gives -1, 0 or 1 at once unless an override is
// set.
float Input::GetAxis(const std::string& name) {
    return Current().Axis(name);
}
float Input::GetAxisRaw(const std::string& name) {
    return Current().AxisRaw(name);
}
bool Input::BackPressed() {
    return Current().BackWentDown();
}

}  // namespace engine
