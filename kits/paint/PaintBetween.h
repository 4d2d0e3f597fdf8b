#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Transform;
}  // namespace engine

namespace kits {

class PaintSphere;

// Paints where the segment from this object to `EndPoint` meets the brush's target model: each
// frame while enabled, the brush (`Painter`, else the PaintSphere on this object) paints at
// the first point of the segment, carried on by one brush radius past its end, that lies on
// the model's surface. A segment that misses the model paints nothing.
class PaintBetween : public engine::Component {
  public:
    engine::Ref<engine::Transform> EndPoint;
    engine::Ref<PaintSphere> Painter;

    static void Bind(engine::TypeBuilder<PaintBetween>& t);

    void Update() override;

    // One step of the above, for callers that paint outside the frame loop; texels changed.
    int PaintOnce();
    PaintSphere* brush() const;
};

}  // namespace kits
