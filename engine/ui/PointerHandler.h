#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

template <class T>
class TypeBuilder;

// A component that the EventSystem delivers pointer events to. A press goes to the press
// receivers on the nearest object, from the hit graphic's object up, that has one; that object
// then gets the release and, when the release is over it again, the click. Drags go to the
// nearest drag receiver above the pressed graphic, scrolls to the nearest scroll receiver
// under the pointer. Only enabled handlers on active objects count.
class PointerHandler : public Component {
  public:
    static void Bind(TypeBuilder<PointerHandler>& t);

    virtual bool ReceivesPress() const { return true; }
    virtual bool ReceivesDrag() const { return false; }
    virtual bool ReceivesScroll() const { return false; }

  protected:
    // Only the EventSystem delivers these, so nothing can press a control past the hit test.
    friend class EventSystem;
    virtual void OnPointerDown(const PointerEventData& e) {}
    virtual void OnPointerUp(const PointerEventData& e) {}
    virtual void OnPointerClick(const PointerEventData& e) {}
    virtual void OnDrag(const PointerEventData& e) {}
    virtual void OnScroll(const PointerEventData& e) {}
};

}  // namespace engine
