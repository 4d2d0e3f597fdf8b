#include "kits/touch/HoldControl.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"

namespace kits {

ENGINE_REGISTER(HoldControl);

void HoldControl::Bind(engine::TypeBuilder<HoldControl>& t) {
    t.field("key", &HoldControl::key);
    t.field("altKey", &HoldControl::altKey);
    t.field("mouseButton", &HoldControl::mouseButton);
}

bool HoldControl::Reachable() const {
    // Shown, not covered, and its control willing: exactly when a touch at its centre would
    // reach it.
    const engine::Vec2 centre = engine::RectTransform::ScreenRectOf(gameObject()).center();
    return world().events().ControlAt(centre) == &gameObject();
}

bool HoldControl::AnyHeld() const {
    const engine::Input& in = world().input();
    for (const std::string* name : {&key, &altKey})
        if (engine::Key k = engine::KeyFromName(*name); k != engine::Key::None && in.KeyHeld(k)) return true;
    return byMouse_ && mouseButton >= 0 && in.MouseHeld(mouseButton);
}

void HoldControl::Update() {
    const engine::Input& in = world().input();
    if (held_) {
        if (!AnyHeld()) Up();
        return;
    }
    bool keyDown = false;
    for (const std::string* name : {&key, &altKey})
        if (engine::Key k = engine::KeyFromName(*name); k != engine::Key::None && in.KeyWentDown(k))
            keyDown = true;
    // A press on some control (this one included) is the event system's to deliver.
    const bool mouseDown =
        mouseButton >= 0 && in.MouseWentDown(mouseButton) && !world().events().IsPointerOverUI(in.pointer());
    if (!(keyDown || mouseDown) || !Reachable()) return;
    byMouse_ = mouseDown;
    Down();
}

void HoldControl::OnDisable() {
    // A control hidden while held must not stay held.
    if (held_) Up();
}

void HoldControl::Down() {
    held_ = true;
    if (auto* trigger = GetComponent<engine::EventTrigger>()) trigger->pointerDown.Invoke();
}

void HoldControl::Up() {
    held_ = false;
    byMouse_ = false;
    if (auto* trigger = GetComponent<engine::EventTrigger>()) trigger->pointerUp.Invoke();
}

}  // namespace kits
