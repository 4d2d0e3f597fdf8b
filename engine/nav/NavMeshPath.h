#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the target
    PathPartial,   // ends at the reachable point nearest the target
    PathInvalid,   // no path: start or target is off the mesh
};

// A route over the navigation mesh: the points where it turns, from the start (on the mesh)
// to its end.
class NavMeshPath {
  public:
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Metres along the corners.
    float Length() const;
};

}  // namespace engine
