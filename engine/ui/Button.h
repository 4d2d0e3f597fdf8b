#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Calls onClick when clicked (pressed and released over it) while interactable. The only way
// to click it is through the EventSystem, so a hidden, covered or greyed-out button cannot be
// clicked, by the player or by a test.
class Button : public Selectable {
  public:
    EventList onClick;

    static void Bind(TypeBuilder<Button>& t);

  protected:
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
