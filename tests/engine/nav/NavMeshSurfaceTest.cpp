/*
 * Checks which mesh a NavMeshSurface ends up with when a scene is loaded: one baked to a file or
 * one built from the scene. The fixture writes a scene file into a temporary assets folder, a test
 * may put a small baked mesh beside it, and MeshHalfWidth loads the scene in a fresh World. The
 * two are told apart by size: the scene's yard ends at x = 10, the baked floor at x = 3. A
 * rejected file must log one error and fall back to building.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;

// An assets folder with one scene: a 20 x 20 yard and its navigation surface.
class NavMeshSurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("navsurface-test-" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes/Yard.json") << R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "NavMeshSource", "size": [20, 1, 20]}]},
            {"name": "Navigation", "components": [{"type": "NavMeshSurface", "bakedFile": ")" +
                                                       bakedFile +
                                                       R"(", "settings": {"agentRadius": 0.3}}]}]})";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Bakes a small 6 x 6 floor into `file`, unlike the scene's own, to tell the two apart.
    void BakeSmallFloor(const fs::path& file) {
        engine::NavMeshGeometry g;
        g.AddBox(engine::Mat4(1.0f), {0, -0.5f, 0}, {6, 1, 6});
        auto mesh = engine::NavMesh::Build(g, {});
        ASSERT_TRUE(mesh);
        ASSERT_TRUE(mesh->SaveToFile(file.string()));
    }

    // Loads the scene and reports how wide the surface's mesh is.
    float MeshHalfWidth(int* errors = nullptr) {
        int count = 0;
        // The handler writes to a local by reference, so it has to be unsubscribed before this
        // function returns. That happens before the World is destroyed, so errors logged during
        // teardown are not counted.
        int id = engine::Log::Subscribe(
            [&](engine::LogLevel l, const std::string&) { count += l == engine::LogLevel::Error; });
        engine::WorldOptions o;
        o.assetsDir = dir.string();
        engine::World world(o);
        EXPECT_TRUE(world.sceneManager().LoadNow("Yard")) << world.sceneManager().lastError();
        engine::NavMesh* mesh = engine::NavMesh::Active(world);
        engine::Log::Unsubscribe(id);
        if (errors) *errors = count;
        // Without a mesh the width is 0, which fails the checks for more than 9.
        if (!mesh) return 0;
        // Kept in the fixture because the World is gone once this function returns.
        radius = mesh->settings().agentRadius;
        return mesh->boundsMax().x;
    }

    fs::path dir;
    std::string bakedFile;
    float radius = 0;
};

TEST_F(NavMeshSurfaceTest, WithoutABakedFileTheSceneIsBuiltWithItsSettings) {
    EXPECT_GT(MeshHalfWidth(), 9.0f);
    EXPECT_FLOAT_EQ(radius, 0.3f);
}

TEST_F(NavMeshSurfaceTest, ABakedFileNextToTheSceneIsUsed) {
    BakeSmallFloor(dir / "scenes/Yard.navmesh");
    EXPECT_LT(MeshHalfWidth(), 4.0f);
}

TEST_F(NavMeshSurfaceTest, ADamagedBakedFileIsReportedAndTheSceneBuiltInstead) {
    BakeSmallFloor(dir / "scenes/Yard.navmesh");
    // Opening for both in and out keeps the existing contents, so a single byte at offset 200 is
    // overwritten and the length stays the same.
    std::fstream f(dir / "scenes/Yard.navmesh", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(200);
    f.put('\x7f');
    f.close();
    int errors = 0;
    EXPECT_GT(MeshHalfWidth(&errors), 9.0f);
    EXPECT_EQ(errors, 1);
}

TEST_F(NavMeshSurfaceTest, ABakedFileOutsideTheAssetsIsRefused) {
    bakedFile = "../Yard.navmesh";
    // The fixture has already written the scene with the default bakedFile, so it is written again
    // to pick up the new value.
    SetUp();
    // The file itself is a valid mesh, which leaves its location as the reason for the refusal. It
    // lies beside `dir`, where TearDown does not reach, so the test removes it itself, while the
    // path through `dir` still exists.
    BakeSmallFloor(dir / "../Yard.navmesh");
    int errors = 0;
    EXPECT_GT(MeshHalfWidth(&errors), 9.0f);
    EXPECT_EQ(errors, 1);
    fs::remove(dir / "../Yard.navmesh");
}

}  // namespace
