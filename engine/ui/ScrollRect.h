#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

// A scroll view: dragging or the wheel moves `content` inside `viewport` (this object's own
// rectangle when unset) along the enabled axes. Clamped keeps the content covering the
// viewport. The viewport clips pointer hits on what lies under it, so a scrolled-away button
// cannot be clicked. normalizedPosition: x 0 = left edge shown, 1 = right edge; y 0 = bottom
// shown, 1 = top; it is applied at start (default: top-left).
class ScrollRect : public PointerHandler {
  public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float scrollSensitivity = 20;  // pixels per wheel step
    EventList onValueChanged;

    static void Bind(TypeBuilder<ScrollRect>& t);

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(const Vec2& p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    // Moves the content by a screen-pixel offset (y down), clamped as configured.
    void ScrollBy(const Vec2& pixels);
    // The viewport's screen rectangle.
    Rect ViewRect() const;

    bool ReceivesPress() const override { return false; }
    bool ReceivesDrag() const override { return true; }
    bool ReceivesScroll() const override { return true; }
    void Start() override;

  protected:
    void OnDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

  private:
    void MoveContentPixels(const Vec2& pixels);
    void Clamp();
    Vec2 startPosition_{0, 1};
};

}  // namespace engine
