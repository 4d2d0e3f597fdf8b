#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Free look by the touch look pad (or mouse): turns its object by the look axes, smoothed.
// The angles are not limited.
class cameramov : public engine::Component {
  public:
    engine::Vec3 targetrotation{0, 0, 0};
    engine::Vec3 value{0, 0, 0};
    float RotationSpeed = 1;
    float SmoothSpeed = 0.25f;
    float Xaxis = 0;
    float yaxis = 0;
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;

    static void Bind(engine::TypeBuilder<cameramov>& t);

    void LateUpdate() override;

    // One step of critically damped smoothing toward `target` over `smoothTime`, carrying the
    // velocity in `velocity`.
    static engine::Vec3 SmoothDamp(const engine::Vec3& current, const engine::Vec3& target,
                                   engine::Vec3& velocity, float smoothTime, float dt);
};

}  // namespace roadside
