/*
 * Gates movement and look by the state of the control layer and feeds the stick and pads into the
 * engine's input axes. Update first passes on pointer capture changes, then writes overrides:
 * zeros while a gate is closed, touch values while the stick is held or a pad was dragged. With a
 * gate open and no touch input it writes none, leaving the axes to the other devices. Move and
 * Look test the gates again when called, since an override only holds from the next frame.
 */
#include "kits/touch/TouchControls.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Cursor.h"
#include "engine/ui/Canvas.h"
#include "kits/touch/TouchJoystick.h"
#include "kits/touch/TouchLookPad.h"

namespace kits {

ENGINE_REGISTER(TouchControls);

namespace {
engine::Ref<TouchControls> current;
}  // namespace

void TouchControls::Bind(engine::TypeBuilder<TouchControls>& t) {
    t.field("canvas", &TouchControls::canvas);
    t.field("joystick", &TouchControls::joystick);
    t.field("capturePointer", &TouchControls::capturePointer);
}

TouchControls* TouchControls::Current() {
    return current.get();
}

void TouchControls::Awake() {
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    // With several layers, the last one to wake is the one Move and Look consult.
    current = this;
}

bool TouchControls::Shown() const {
    return canvas && canvas->IsShown();
}

TouchJoystick* TouchControls::Stick() const {
    if (joystick) return joystick.get();
    return gameObject().GetComponentInChildren<TouchJoystick>(true);
}

bool TouchControls::MovementAllowed() const {
    if (!Shown()) return false;
    TouchJoystick* stick = Stick();
    // A layer without a stick does not block movement; a stick that exists must be usable.
    return !stick || stick->IsUsable();
}

bool TouchControls::LookAllowed() const {
    if (!Shown()) return false;
    const auto& pads = Pads();
    if (pads.empty()) return true;
    for (TouchLookPad* pad : pads)
        if (pad->IsUsable()) return true;
    return false;
}

const std::vector<TouchLookPad*>& TouchControls::Pads() const {
    // The returned reference is to the cached list, which a later call refills once the structure
    // version has moved on.
    if (padsVersion_ != engine::GameObject::StructureVersion()) {
        pads_ = gameObject().GetComponentsInChildren<TouchLookPad>(true);
        padsVersion_ = engine::GameObject::StructureVersion();
    }
    return pads_;
}

void TouchControls::Update() {
    engine::Input& input = world().input();
    const bool shown = Shown();
    // Only changes are passed on, so a dialog that frees the pointer by itself keeps it free.
    if (capturePointer && (firstUpdate_ || shown != wasShown_)) engine::Cursor::SetLocked(shown);
    wasShown_ = shown;
    firstUpdate_ = false;

    // Overrides set now hold in the next frame, which is when the player reads them.
    if (!MovementAllowed()) {
        input.SetAxisOverride("Horizontal", 0);
        input.SetAxisOverride("Vertical", 0);
    } else if (TouchJoystick* stick = Stick(); stick && stick->held()) {
        input.SetAxisOverride("Horizontal", stick->value().x);
        input.SetAxisOverride("Vertical", stick->value().y);
    }

    engine::Vec2 look{0, 0};
    // Pads are drained before the gate is tested, so a drag gathered while look is blocked is
    // dropped instead of turning the view when the gate opens.
    for (TouchLookPad* pad : Pads()) look += pad->TakeLook();
    if (!LookAllowed()) {
        input.SetAxisOverride("Mouse X", 0);
        input.SetAxisOverride("Mouse Y", 0);
    } else if (look != engine::Vec2(0, 0)) {
        input.SetAxisOverride("Mouse X", look.x);
        input.SetAxisOverride("Mouse Y", look.y);
    }
}

void TouchControls::OnDisable() {
    // Menus and other scenes need the pointer.
    if (capturePointer) engine::Cursor::SetLocked(false);
    // Makes the next Update after re-enabling set the pointer lock again, even if the canvas is
    // shown just as it was before.
    firstUpdate_ = true;
}

engine::Vec2 TouchControls::Move() {
    TouchControls* tc = Current();
    if (tc && !tc->MovementAllowed()) return {0, 0};
    return {engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
}

engine::Vec2 TouchControls::Look() {
    TouchControls* tc = Current();
    if (tc && !tc->LookAllowed()) return {0, 0};
    return {engine::Input::GetAxis("Mouse X"), engine::Input::GetAxis("Mouse Y")};
}

}  // namespace kits
