/*
 * Turns the component's local box into navigation triangles, with the object's matrix placing it
 * in the world.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/nav/NavMeshGeometry.h"

namespace engine {

void NavMeshSource::Bind(TypeBuilder<NavMeshSource>& t) {
    t.field("center", &NavMeshSource::center);
    t.field("size", &NavMeshSource::size);
    t.field("area", &NavMeshSource::area);
}
ENGINE_REGISTER(NavMeshSource);
ENGINE_ENUM_NAMES(NavMeshSource::Area, {"Walkable", NavMeshSource::Area::Walkable},
                  {"NotWalkable", NavMeshSource::Area::NotWalkable});

// Anything but Walkable reaches AddBox as blocking, which adds a blocking volume besides the solid
// triangles.
void NavMeshSource::AppendTo(NavMeshGeometry& g) const {
    g.AddBox(transform().LocalToWorld(), center, size, area == Area::Walkable);
}

}  // namespace engine
