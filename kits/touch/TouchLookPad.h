#pragma once

#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerHandler.h"

namespace kits {

// A touch track pad: dragging a finger over it turns the view. The drag since the last frame,
// times `sensitivity`, becomes the "Mouse X" / "Mouse Y" look input (y up).
class TouchLookPad : public engine::PointerHandler {
  public:
    // Look units per pixel dragged.
    float sensitivity = 0.15f;

    static void Bind(engine::TypeBuilder<TouchLookPad>& t);

    bool ReceivesDrag() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDisable() override;

    bool held() const { return held_; }
    // Enabled, on an active object, under a shown canvas.
    bool IsUsable() const;
    // The look input gathered since the last call, and clears it.
    engine::Vec2 TakeLook();

  private:
    engine::Vec2 pending_{0, 0};
    bool held_ = false;
};

}  // namespace kits
