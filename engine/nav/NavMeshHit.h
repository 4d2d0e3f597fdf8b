#pragma once

#include "engine/core/Math.h"

namespace engine {

// The answer of NavMesh::SamplePosition.
struct NavMeshHit {
    Vec3 position{0};
    float distance = 0;
    bool hit = false;
};

}  // namespace engine
