#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Scene-configured lists for raw pointer events on its object (press-and-hold controls).
class EventTrigger : public PointerHandler {
  public:
    EventList pointerDown;
    EventList pointerUp;
    EventList pointerClick;

    static void Bind(TypeBuilder<EventTrigger>& t);

  protected:
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
