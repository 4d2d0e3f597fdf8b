#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class World;
class NavMeshGeometry;

// A baked navigation mesh (one Detour tile) and the queries on it.
//
// What a scene contributes, the one rule: every NavMeshSource component that is enabled on
// an active object, in every loaded scene. Each gives a box (its center and size in its
// object's local space, placed by the object's world transform, scale included). The upward
// faces of Walkable boxes become floor where they are no steeper than agentMaxSlope; their
// sides, and every face of a NotWalkable box, only block. Floor is kept agentRadius away
// from walls, needs agentHeight of clearance, and connects over steps up to agentMaxClimb,
// so the top of a tall box is an island no agent reaches. Nothing else in the scene
// (colliders, renderers) is read.
//
// A mesh can also be saved to and loaded from a baked file (next to its scene, see
// NavMeshSurface); a file that is damaged or not ours is refused with a reason.
class NavMesh {
  public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null with `error` set when nothing walkable comes out or the settings are unusable.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry,
                                          const NavMeshBuildSettings& settings, std::string* error = nullptr);
    static std::unique_ptr<NavMesh> BuildFromScene(World& world, const NavMeshBuildSettings& settings,
                                                   std::string* error = nullptr);
    // The triangles BuildFromScene bakes from (the rule above).
    static NavMeshGeometry CollectSceneGeometry(World& world);

    static std::unique_ptr<NavMesh> LoadFromFile(const std::string& path, std::string* error = nullptr);
    bool SaveToFile(const std::string& path, std::string* error = nullptr) const;
    // The baked tile as stored in files, and the check every loaded tile passes: Detour reads
    // tile data without bounds checks, so counts, sizes and indices are all verified first.
    std::vector<unsigned char> TileData() const;
    static bool ValidateTileData(const unsigned char* data, size_t size, std::string& why);

    // The mesh of the world's active NavMeshSurface (built or loaded on first use), or null.
    static NavMesh* Active(World& world);

    // A route between the mesh points nearest `from` and `to` (within the query extents).
    // True with a complete or partial path; false, with status PathInvalid and no corners,
    // when either end is off the mesh.
    bool CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) const;
    // The mesh point nearest `source` within `maxDistance`.
    bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) const;

    const NavMeshBuildSettings& settings() const { return settings_; }
    int polygonCount() const;
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;

    // For the crowd and agents of this module: Detour's view of the mesh.
    dtNavMesh* detourMesh() const { return mesh_; }
    dtNavMeshQuery* detourQuery() const { return query_; }
    const dtQueryFilter* detourFilter() const { return filter_.get(); }
    // Nearest polygon within the query extents; false when there is none.
    bool FindNearest(const Vec3& p, uint64_t& polyRef, Vec3& nearest) const;

  private:
    NavMesh();
    // Takes `data` (allocated with dtAlloc) whatever happens.
    bool Init(unsigned char* data, int size, std::string* error);

    NavMeshBuildSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace engine
