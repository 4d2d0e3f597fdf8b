/*
 * Passes the pointer down, up and click calls made on this component to event lists filled in from
 * scene data. The event data is dropped, so a listener learns that a press happened but not where.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void EventTrigger::Bind(TypeBuilder<EventTrigger>& t) {
    t.base<PointerHandler>();
    t.field("pointerDown", &EventTrigger::pointerDown);
    t.field("pointerUp", &EventTrigger::pointerUp);
    t.field("pointerClick", &EventTrigger::pointerClick);
}
ENGINE_REGISTER(EventTrigger);

void EventTrigger::OnPointerDown(const PointerEventData&) {
    pointerDown.Invoke();
}
void EventTrigger::OnPointerUp(const PointerEventData&) {
    pointerUp.Invoke();
}
void EventTrigger::OnPointerClick(const PointerEventData&) {
    pointerClick.Invoke();
}

}  // namespace engine
