#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace kits {

// The on-screen stick of the touch controls. A press on its area grabs it; dragging moves the
// knob up to `radius` pixels from the centre, and the value is that offset as -1..1 per axis
// (y up). Letting go returns it to rest. It can only be grabbed while its image is drawn, so
// hiding the images makes it untouchable without deactivating it.
class TouchJoystick : public engine::PointerHandler {
  public:
    // The knob, moved with the finger; optional.
    engine::Ref<engine::RectTransform> handle;
    // Knob travel in pixels at full deflection.
    float radius = 60;
    // Values shorter than this read as 0.
    float deadZone = 0.1f;

    static void Bind(engine::TypeBuilder<TouchJoystick>& t);

    bool ReceivesDrag() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDisable() override;

    engine::Vec2 value() const { return value_; }
    bool held() const { return held_; }
    // Enabled, on an active object, and its image drawn (so a touch can reach it).
    bool IsUsable() const;

    // The stick value for a finger at `point` on a stick centred at `centre` (pixels, y down).
    static engine::Vec2 ValueFor(const engine::Vec2& centre, const engine::Vec2& point, float radius,
                                 float deadZone);

  private:
    void MoveTo(const engine::Vec2& point);
    void Release();

    engine::Vec2 value_{0, 0};
    bool held_ = false;
};

}  // namespace kits
