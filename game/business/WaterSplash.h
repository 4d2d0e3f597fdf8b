#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// On the wash's splash template: keeps the splash where the water lands, on the first surface
// along `Source`'s forward within `Range`, lifted `Lift` towards the source so it shows in
// front of the paint. The wash gun's painter paints at the splash, so this is also where the
// dirt comes off.
class WaterSplash : public engine::Component {
  public:
    engine::Ref<engine::Transform> Source;
    float Range = 10;
    float Lift = 0.04f;

    static void Bind(engine::TypeBuilder<WaterSplash>& t);

    void Update() override;
    // Moves the splash now; false when the water reaches nothing.
    bool Place();
};

}  // namespace roadside
