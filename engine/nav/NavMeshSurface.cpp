/*
 * Creates the mesh and crowd on demand and hands them out as shared pointers. crowd() asks
 * sharedNavMesh(), which tries a file first and the scene second, and tried_ limits that to one
 * attempt. SetNavMesh is the single point where a mesh is replaced, and it drops the crowd with
 * it. Agents find their surface through Active, which searches a list that OnEnable and OnDisable
 * maintain.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Log.h"
#include "engine/store/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Enabled surfaces of every world, in the order they were enabled.
std::vector<NavMeshSurface*>& LiveSurfaces() {
    // Holds plain pointers, so OnDisable has to take a surface out before it is destroyed.
    static std::vector<NavMeshSurface*> live;
    return live;
}

// Judges the text alone and does not look at the disk: "a/../b" is refused too, although it would
// end up inside.
bool StaysInsideAssets(const std::string& relative) {
    fs::path p(relative);
    if (p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void NavMeshSurface::Bind(TypeBuilder<NavMeshSurface>& t) {
    t.field("settings", &NavMeshSurface::settings);
    t.field("bakedFile", &NavMeshSurface::bakedFile);
    t.op("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}
ENGINE_REGISTER(NavMeshSurface);

void NavMeshSurface::OnEnable() {
    LiveSurfaces().push_back(this);
}

void NavMeshSurface::OnDisable() {
    std::erase(LiveSurfaces(), this);
}

void NavMeshSurface::OnDestroy() {
    // Agents still attached hold their own reference, so the crowd lives until the last of them
    // detaches.
    crowd_.reset();
    mesh_.reset();
}

NavMeshSurface* NavMeshSurface::Active(World& world) {
    for (NavMeshSurface* s : LiveSurfaces())
        if (&s->world() == &world && s->isActiveAndEnabled()) return s;
    return nullptr;
}

std::shared_ptr<NavMesh> NavMeshSurface::sharedNavMesh() {
    // A failed attempt is remembered as well, so later calls return null without building or
    // logging again.
    if (mesh_ || tried_) return mesh_;
    tried_ = true;

    std::string file;
    // A bakedFile that is set rules out the scene's own file, even when refused; `file` then stays
    // empty and the mesh is built from the scene.
    if (!bakedFile.empty()) {
        if (!StaysInsideAssets(bakedFile))
            Log::Error("NavMeshSurface on " + gameObject().Path() + ": bakedFile \"" + bakedFile +
                       "\" refused: it must be a path inside the assets folder");
        else
            file = world().resources().Path(bakedFile);
    } else if (Scene* scene = gameObject().scene(); scene && !scene->path().empty()) {
        // "levels/shop.scene" becomes "levels/shop.navmesh", looked for as it stands and then
        // through the resources path.
        fs::path candidate = fs::path(scene->path()).replace_extension(".navmesh");
        // With an error code, exists() reports a file system error as false instead of throwing.
        std::error_code ec;
        if (fs::exists(candidate, ec))
            file = candidate.string();
        else if (fs::exists(world().resources().Path(candidate.string()), ec))
            file = world().resources().Path(candidate.string());
    }
    if (!file.empty()) {
        std::string error;
        if (auto loaded = NavMesh::LoadFromFile(file, &error)) {
            mesh_ = std::move(loaded);
            return mesh_;
        }
        Log::Error("NavMeshSurface on " + gameObject().Path() + ": " + error +
                   "; building from the scene instead");
    }
    std::string error;
    mesh_ = NavMesh::BuildFromScene(world(), settings, &error);
    if (!mesh_) Log::Error("NavMeshSurface on " + gameObject().Path() + ": no navigation mesh: " + error);
    return mesh_;
}

NavMesh* NavMeshSurface::navMesh() {
    return sharedNavMesh().get();
}

void NavMeshSurface::BuildNavMesh() {
    std::string error;
    std::shared_ptr<NavMesh> built = NavMesh::BuildFromScene(world(), settings, &error);
    if (!built) Log::Error("NavMeshSurface on " + gameObject().Path() + ": rebuild failed: " + error);
    // A failed rebuild passes null on, so the old mesh is dropped too and agents find no crowd.
    SetNavMesh(std::move(built));
}

void NavMeshSurface::SetNavMesh(std::shared_ptr<NavMesh> mesh) {
    mesh_ = std::move(mesh);
    // The crowd was made for the old mesh. The new one made on the next request is what tells
    // agents to move over.
    crowd_.reset();
    // Keeps sharedNavMesh from loading a file over a mesh set by hand, or over a null.
    tried_ = true;
}

std::shared_ptr<NavCrowd> NavMeshSurface::crowd() {
    if (!crowd_)
        if (auto mesh = sharedNavMesh()) {
            auto c = std::make_shared<NavCrowd>(mesh);
            // An invalid crowd is not kept, so the caller gets null and the next call tries again.
            if (c->valid())
                crowd_ = std::move(c);
            else
                Log::Error("NavMeshSurface on " + gameObject().Path() +
                           ": could not set up the agents' crowd");
        }
    return crowd_;
}

}  // namespace engine
