#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace kits {

// A road for the traffic kit: an ordered list of points that cars drive through. The points
// are the listed transforms, or, when none are listed, the children of this object in
// sibling order (so a designer can lay out a road by dropping empty objects under it).
class WaypointPath : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Transform>> points;

    static void Bind(engine::TypeBuilder<WaypointPath>& t);

    int Count() const;
    // World position of point `i`; the path's own position when `i` is out of range.
    engine::Vec3 Point(int i) const;

  private:
    engine::Transform* PointTransform(int i) const;
};

}  // namespace kits
