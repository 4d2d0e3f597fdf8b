#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

class NavMesh;
class NavCrowd;
class World;

// Holds a scene's navigation mesh and the crowd its agents walk in. On first use the mesh is
// loaded from the baked file, else built from the scene's NavMeshSource boxes. The baked
// file is `bakedFile` (relative to the assets folder), or, when that is empty, the scene's
// file with the extension ".navmesh" if it exists. One enabled surface per world is used:
// the first enabled.
class NavMeshSurface final : public Component {
  public:
    NavMeshBuildSettings settings;
    std::string bakedFile;

    static void Bind(TypeBuilder<NavMeshSurface>& t);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Loaded or built on first call; null (logged once) when neither works.
    NavMesh* navMesh();
    std::shared_ptr<NavMesh> sharedNavMesh();
    // Rebuilds from the scene now; agents move over to the new mesh on their next frame.
    void BuildNavMesh();
    void SetNavMesh(std::shared_ptr<NavMesh> mesh);
    // The crowd on the current mesh; null without a mesh.
    std::shared_ptr<NavCrowd> crowd();

    static NavMeshSurface* Active(World& world);

  private:
    std::shared_ptr<NavMesh> mesh_;
    std::shared_ptr<NavCrowd> crowd_;
    bool tried_ = false;
};

}  // namespace engine
