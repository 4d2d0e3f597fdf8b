/*
 * Turns the segment into one world-space hit on the brush's target model and hands that point to
 * the brush, on each Update or on a direct call to PaintOnce.
 */
#include "kits/paint/PaintBetween.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "kits/paint/PaintSphere.h"
#include "kits/paint/Paintable.h"

namespace kits {

ENGINE_REGISTER(PaintBetween);

void PaintBetween::Bind(engine::TypeBuilder<PaintBetween>& t) {
    t.field("EndPoint", &PaintBetween::EndPoint);
    t.field("Painter", &PaintBetween::Painter);
}

PaintSphere* PaintBetween::brush() const {
    return Painter ? Painter.get() : GetComponent<PaintSphere>();
}

void PaintBetween::Update() {
    PaintOnce();
}

int PaintBetween::PaintOnce() {
    PaintSphere* sphere = brush();
    if (!sphere || !sphere->TargetModel || !EndPoint) return 0;
    const engine::Vec3 from = transform().position();
    const engine::Vec3 end = EndPoint->position();
    const engine::Vec3 along = end - from;
    const float length = glm::length(along);
    // The next step divides by length, and a segment this short has no usable direction. A length
    // of 2 with a Radius of 0.25 is carried on to 2.25.
    if (length < 1e-5f) return 0;
    // The end point often sits just off the surface (a splash lifted towards the viewer).
    const engine::Vec3 to = from + along * ((length + sphere->Radius) / length);
    engine::Vec3 hit;
    if (!sphere->TargetModel->Intersect(from, to, hit)) return 0;
    return sphere->PaintAt(hit);
}

}  // namespace kits
