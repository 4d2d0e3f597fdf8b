#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kits/paint/PaintBlendMode.h"

namespace kits {

class Paintable;
class PaintableTexture;

// A round brush: paints `TargetTexture` on `TargetModel` wherever the model's surface lies
// within `Radius` world units of the point it is given. Painters (PaintBetween) decide where.
//   {"type": "PaintSphere", "TargetModel": {"ref": "Car/Body", "component": "Paintable"},
//    "TargetTexture": {"ref": "Car/Body", "component": "PaintableTexture"}, "Radius": 0.3,
//    "BlendMode": {"Mode": "Texture", "Texture": "textures/carwash/clean.png"}}
class PaintSphere : public engine::Component {
  public:
    engine::Ref<Paintable> TargetModel;
    engine::Ref<PaintableTexture> TargetTexture;
    float Radius = 0.25f;
    PaintBlendMode BlendMode;

    static void Bind(engine::TypeBuilder<PaintSphere>& t);

    // Paints around `point` (world space); the number of texels changed.
    int PaintAt(const engine::Vec3& point);
};

}  // namespace kits
