#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Canvas;
}  // namespace engine

namespace kits {

class TouchJoystick;
class TouchLookPad;

// The touch-control layer (joystick, look pads, action buttons), switched as a whole by the
// enabled flag of its canvas. It sits on the canvas object, which stays active.
//
// Keyboard, mouse and controller drive the same "Horizontal"/"Vertical"/"Mouse X"/"Mouse Y"
// axes as the stick and the pads, and they are available exactly when the stick and the pads
// are: while the canvas is switched off (a panel, the gauge or a pause has taken over) or the
// stick is hidden (cut-scenes, dialogue) movement and look are held at zero, so no device can
// walk the player behind a panel. While the layer is up the mouse pointer is captured for
// looking; while it is off the pointer is free for the panel's buttons.
class TouchControls : public engine::Component {
  public:
    // The layer's canvas; the one on this object when unset.
    engine::Ref<engine::Canvas> canvas;
    // The stick; the first one under this object when unset.
    engine::Ref<TouchJoystick> joystick;
    // Capture the mouse pointer while the layer is up.
    bool capturePointer = true;

    static void Bind(engine::TypeBuilder<TouchControls>& t);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // This frame's gates, for the player controller: whether movement and look input may act.
    bool MovementAllowed() const;
    bool LookAllowed() const;

    // The live controls layer of the current world, or null.
    static TouchControls* Current();
    // Movement (x right, y forward) and look (x right, y up) input the player should act on
    // now: zero while the layer does not allow it, otherwise the engine's axes (keyboard,
    // mouse, controller, touch). With no controls layer in the world the axes pass unchanged.
    static engine::Vec2 Move();
    static engine::Vec2 Look();

  private:
    bool Shown() const;
    TouchJoystick* Stick() const;

    bool wasShown_ = false;
    bool firstUpdate_ = true;
    // The look pads under the pad canvas, asked for several times a frame: found again only
    // when some object gained or lost a component or a parent.
    const std::vector<TouchLookPad*>& Pads() const;
    mutable std::vector<TouchLookPad*> pads_;
    mutable uint64_t padsVersion_ = 0;
};

}  // namespace kits
