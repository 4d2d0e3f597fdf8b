#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class NavMeshGeometry;

// Marks a box of its object as navigation geometry (see NavMesh for the rule): the ground,
// a kerb, the shop's walls. The box is `size` around `center` in the object's local space.
class NavMeshSource final : public Component {
  public:
    enum class Area { Walkable, NotWalkable };

    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    Area area = Area::Walkable;

    static void Bind(TypeBuilder<NavMeshSource>& t);
    void AppendTo(NavMeshGeometry& g) const;
};

}  // namespace engine
