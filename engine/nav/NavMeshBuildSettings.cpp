/*
 * Publishes every bake setting to the record builder under a text name, so code that knows only
 * names can reach the fields.
 */
#include "engine/nav/NavMeshBuildSettings.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

// The names are plain strings: renaming a member does not change its bound name, and a new member
// stays unknown to the builder until it gets a line here. Values are not range-checked at this
// point.
void NavMeshBuildSettings::Bind(RecordBuilder<NavMeshBuildSettings>& b) {
    b.field("agentRadius", &NavMeshBuildSettings::agentRadius);
    b.field("agentHeight", &NavMeshBuildSettings::agentHeight);
    b.field("agentMaxClimb", &NavMeshBuildSettings::agentMaxClimb);
    b.field("agentMaxSlope", &NavMeshBuildSettings::agentMaxSlope);
    b.field("cellSize", &NavMeshBuildSettings::cellSize);
    b.field("cellHeight", &NavMeshBuildSettings::cellHeight);
    b.field("minRegionArea", &NavMeshBuildSettings::minRegionArea);
    b.field("mergeRegionArea", &NavMeshBuildSettings::mergeRegionArea);
    b.field("edgeMaxLength", &NavMeshBuildSettings::edgeMaxLength);
    b.field("edgeMaxError", &NavMeshBuildSettings::edgeMaxError);
    b.field("detailSampleDistance", &NavMeshBuildSettings::detailSampleDistance);
    b.field("detailSampleMaxError", &NavMeshBuildSettings::detailSampleMaxError);
    b.field("queryExtents", &NavMeshBuildSettings::queryExtents);
}

}  // namespace engine
