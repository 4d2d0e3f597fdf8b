/*
 * Gives access to the points of a line by index and converts them to world space for drawing. A
 * line is in the list of enabled renderers only between OnEnable and OnDisable.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/EnabledList.h"

namespace engine {

void LineRenderer::Bind(TypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions);
    t.field("width", &LineRenderer::width);
    t.field("color", &LineRenderer::color);
    t.field("texture", &LineRenderer::texture);
    t.field("textureOffset", &LineRenderer::textureOffset);
    t.field("textureScale", &LineRenderer::textureScale);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("loop", &LineRenderer::loop);
}
ENGINE_REGISTER(LineRenderer);

// An index out of range is ignored and does not grow the line; call SetPositionCount first.
void LineRenderer::SetPosition(int i, const Vec3& p) {
    if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

// Out of range gives the origin, which looks the same as a real point there.
Vec3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vec3(0);
}

// Returns a copy with as many points as `positions`; `loop` adds no closing point here.
std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    const Mat4 m = transform().LocalToWorld();
    // w = 1 makes the object's translation apply as well as its rotation and scale.
    for (const Vec3& p : positions) out.push_back(Vec3(m * Vec4(p, 1)));
    return out;
}

void LineRenderer::OnEnable() {
    EnabledList<LineRenderer>::Add(this);
}
void LineRenderer::OnDisable() {
    EnabledList<LineRenderer>::Remove(this);
}

}  // namespace engine
