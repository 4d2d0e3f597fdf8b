#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/fuel/GaugeMark.h"

namespace roadside {

// Draws the fuel gauge's scale on the dial it sits on: a long tick and a number at each mark,
// short ticks every `minorStep` degrees from `fromAngle` to `toAngle`. The needles turn about
// the dial's centre, so the marks are laid out at the angles the needles use (the red needle
// starts at 53 degrees, the customer's needle stands at -33, -63 or -85). The scale is built
// once, when the dial is first made active, from its own rectangle's size.
class GaugeDial : public engine::Component {
  public:
    std::vector<GaugeMark> marks;
    float fromAngle = 53;
    float toAngle = -95;
    float minorStep = 10;
    // Outer end of the ticks and centre of the numbers, in the dial's units from its centre.
    float tickRadius = 100;
    float majorLength = 16;
    float minorLength = 8;
    float labelRadius = 72;
    int fontSize = 18;
    engine::Color tickColor = engine::Color::White();
    engine::Color labelColor = engine::Color::White();

    static void Bind(engine::TypeBuilder<GaugeDial>& t);

    void Awake() override;

    int tickCount() const { return ticks_; }

  private:
    void AddTick(float angle, float length, float width);
    void AddLabel(const GaugeMark& mark);

    int ticks_ = 0;
    bool built_ = false;
};

}  // namespace roadside
