#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// World-space triangles a navigation mesh is baked from. Walkable triangles become floor
// where they face up within the slope limit; blocking ones are solid but never floor.
// Blocking volumes (a NotWalkable box) also clear any floor the baker would otherwise let
// flow over a low obstacle, such as a kerb lower than the agent's step.
class NavMeshGeometry {
  public:
    struct Volume {
        std::vector<float> footprint;  // convex outline, x, y, z per point (y unused)
        float minY = 0, maxY = 0;
    };

    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool walkable = true);
    // A box of `size` around `center` in the space of `localToWorld` (scale included).
    void AddBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size, bool walkable = true);

    bool empty() const { return walkable_.empty(); }
    int triangleCount() const { return static_cast<int>(walkable_.size()); }
    int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& indices() const { return indices_; }      // three per triangle
    const std::vector<bool>& walkable() const { return walkable_; }   // one per triangle
    const std::vector<Volume>& blockingVolumes() const { return volumes_; }

  private:
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<bool> walkable_;
    std::vector<Volume> volumes_;
};

}  // namespace engine
