/*
 * Passes a point, with the brush's own radius and blend settings, to the target texture, which
 * does the painting; with either target unset nothing is painted and the count is 0.
 */
#include "kits/paint/PaintSphere.h"

#include "kits/paint/Paintable.h"
#include "kits/paint/PaintableTexture.h"

namespace kits {

ENGINE_REGISTER(PaintSphere);

void PaintSphere::Bind(engine::TypeBuilder<PaintSphere>& t) {
    t.field("TargetModel", &PaintSphere::TargetModel);
    t.field("TargetTexture", &PaintSphere::TargetTexture);
    t.field("Radius", &PaintSphere::Radius);
    t.field("BlendMode", &PaintSphere::BlendMode);
}

int PaintSphere::PaintAt(const engine::Vec3& point) {
    if (!TargetModel || !TargetTexture) return 0;
    return TargetTexture->PaintSphere(*TargetModel, point, Radius, BlendMode);
}

}  // namespace kits
