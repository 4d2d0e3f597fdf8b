#pragma once

#include "engine/core/Math.h"

namespace engine {

template <class R>
class RecordBuilder;

// How a navigation mesh is baked: the agent it is made for and the voxel grid it is
// rasterised on. Lengths in metres, angles in degrees. Finer cells follow walls more closely
// and cost build time with the square of the ratio.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;      // walls are kept this far from walkable space
    float agentHeight = 2.0f;      // clearance needed under a ceiling
    float agentMaxClimb = 0.4f;    // highest step walked up
    float agentMaxSlope = 45.0f;   // steepest walkable ground
    float cellSize = 0.2f;         // voxel width
    float cellHeight = 0.1f;       // voxel height
    float minRegionArea = 2.0f;    // smaller isolated patches are dropped, square metres
    float mergeRegionArea = 8.0f;  // smaller regions merge into neighbours, square metres
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;  // in cells
    float detailSampleDistance = 1.2f;
    float detailSampleMaxError = 0.1f;
    // How far from a query point (agent, path end) the mesh is looked for, per axis.
    Vec3 queryExtents{2.0f, 4.0f, 2.0f};

    static void Bind(RecordBuilder<NavMeshBuildSettings>& b);
};

}  // namespace engine
