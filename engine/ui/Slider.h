#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue, optionally whole numbers only. The pointer sets it
// by pressing or dragging along the slider's rectangle. The value is always kept in range
// (and rounded with wholeNumbers), whoever sets it. fillRect's anchors follow the value
// (it stretches from the start to the value), handleRect sits at the value.
class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    EventList onValueChanged;  // after each change of the value
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    static void Bind(TypeBuilder<Slider>& t);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // v clamped to the range and rounded when wholeNumbers.
    float ClampValue(float v) const;

    bool ReceivesDrag() const override { return true; }
    void OnEnable() override;

  protected:
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

  private:
    void SetFromPointer(const Vec2& screenPoint);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
