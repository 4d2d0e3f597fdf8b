#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

// A control the player can press. A non-interactable control still stops the pointer (it
// swallows presses and clicks and does nothing), so nothing behind a greyed-out button
// reacts either; the controls it holds are greyed out with it. The state colours tint targetGraphic (the
// renderer multiplies them in).
class Selectable : public PointerHandler {
  public:
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    Ref<Graphic> targetGraphic;

    static void Bind(TypeBuilder<Selectable>& t);

    // Interactable, enabled and on an active object, under no enabled control that is not
    // interactable.
    bool IsInteractable() const;
    // Held down by the pointer right now.
    bool isPressed() const { return pressed_; }
    // The tint for the current state (disabled, pressed or normal).
    Color StateColor() const;

    void OnDisable() override;

  protected:
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

  private:
    bool pressed_ = false;
};

}  // namespace engine
