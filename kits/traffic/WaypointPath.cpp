/*
 * Looks up points by index. Count and PointTransform make the same choice between listed points
 * and children, so an index below Count fits the source it is read from; a single listed entry
 * hides all the children.
 */
#include "kits/traffic/WaypointPath.h"

#include "engine/core/Transform.h"

namespace kits {

ENGINE_REGISTER(WaypointPath);

void WaypointPath::Bind(engine::TypeBuilder<WaypointPath>& t) {
    t.field("points", &WaypointPath::points);
}

int WaypointPath::Count() const {
    if (!points.empty()) return static_cast<int>(points.size());
    return transform().childCount();
}

engine::Transform* WaypointPath::PointTransform(int i) const {
    if (i < 0 || i >= Count()) return nullptr;
    if (!points.empty()) return points[static_cast<size_t>(i)].get();
    return transform().GetChild(i);
}

engine::Vec3 WaypointPath::Point(int i) const {
    engine::Transform* t = PointTransform(i);
    return t ? t->position() : transform().position();
}

}  // namespace kits
