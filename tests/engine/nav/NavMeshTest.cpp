/*
 * Tests the navigation mesh itself, without agents: building it from scene sources or raw
 * geometry, finding paths, sampling positions, and saving and loading. Most tests place boxes in a
 * World, build a mesh with default settings and query it, judging a route by its status, corners
 * and length. Others feed in bad settings, damaged files or altered tile bytes and expect a
 * refusal with a reason. The tile test depends on Detour's own structures to find the bytes it
 * changes.
 */
#include <DetourNavMesh.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSource.h"

namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::NavMeshSource;
using engine::Vec3;
using engine::World;

NavMeshSource* AddBox(World& w, const char* name, Vec3 center, Vec3 size,
                      NavMeshSource::Area area = NavMeshSource::Area::Walkable) {
    GameObject* go = w.CreateGameObject(name);
    go->transform().SetPosition(center);
    auto* s = go->AddComponent<NavMeshSource>();
    s->size = size;
    s->area = area;
    return s;
}

// A 30 x 30 forecourt with its surface at y = 0 and a wall across the middle: x in
// [-0.5, 0.5], z in [-6, 6], 2 m high.
void Forecourt(World& w, bool wall = true) {
    AddBox(w, "Ground", {0, -0.5f, 0}, {30, 1, 30});
    if (wall) AddBox(w, "Wall", {0, 1, 0}, {1, 2, 12});
}

// Does the segment a-b pass through the rectangle [min, max] (x and z only)?
bool CrossesRect(Vec3 a, Vec3 b, float minX, float maxX, float minZ, float maxZ) {
    float t0 = 0, t1 = 1;
    const float d[2] = {b.x - a.x, b.z - a.z}, p[2] = {a.x, a.z}, lo[2] = {minX, minZ}, hi[2] = {maxX, maxZ};
    for (int i = 0; i < 2; ++i) {
        // A segment parallel to this pair of limits would divide by zero: it is either outside
        // them for its whole length or not limited by them.
        if (std::fabs(d[i]) < 1e-9f) {
            if (p[i] < lo[i] || p[i] > hi[i]) return false;
            continue;
        }
        float ta = (lo[i] - p[i]) / d[i], tb = (hi[i] - p[i]) / d[i];
        // When the segment runs in the negative direction it meets the upper limit first, so the
        // two are put in order.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Reports the builder's own message on failure but still returns the null mesh, so callers assert
// on it before use.
std::unique_ptr<NavMesh> Build(World& w) {
    std::string error;
    auto mesh = NavMesh::BuildFromScene(w, {}, &error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

TEST(NavMeshTest, PathGoesAroundTheWallWithCorners) {
    World w;
    Forecourt(w);
    auto mesh = Build(w);
    ASSERT_TRUE(mesh);
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The corners include the start and the end, so three means one turn.
    ASSERT_GE(path.corners.size(), 3u);  // it has to turn at least once
    EXPECT_LT(glm::distance(path.corners.front(), Vec3(-6, 0, 0)), 0.2f);
    EXPECT_LT(glm::distance(path.corners.back(), Vec3(6, 0, 0)), 0.2f);
    float furthest = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_FALSE(CrossesRect(path.corners[i - 1], path.corners[i], -0.5f, 0.5f, -6, 6))
            << "segment " << i << " cuts through the wall";
        furthest = std::max(furthest, std::fabs(path.corners[i].z));
    }
    EXPECT_GE(furthest, 6.0f);  // round an end of the wall, clear of it
    // The straight line is 12 long; a way round an end of the wall is about 17.
    EXPECT_GT(path.Length(), 12.0f + 1.0f);
}

TEST(NavMeshTest, UnreachableTargetGivesNoCompletePath) {
    World w;
    Forecourt(w, false);
    // A closed yard: four walls around [7, 13] x [7, 13].
    AddBox(w, "North", {10, 1.5f, 13.5f}, {8, 3, 1});
    AddBox(w, "South", {10, 1.5f, 6.5f}, {8, 3, 1});
    AddBox(w, "East", {13.5f, 1.5f, 10}, {1, 3, 6});
    AddBox(w, "West", {6.5f, 1.5f, 10}, {1, 3, 6});
    auto mesh = Build(w);
    ASSERT_TRUE(mesh);

    NavMeshPath path;
    // A partial path counts as success, so callers have to look at the status to learn whether the
    // target is reached.
    EXPECT_TRUE(mesh->CalculatePath({-10, 0, -10}, {10, 0, 10}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_GT(glm::distance(path.corners.back(), Vec3(10, 0, 10)), 3.0f);  // stops outside the yard

    // Nowhere near the mesh at all: no path.
    EXPECT_FALSE(mesh->CalculatePath({-10, 0, -10}, {0, 50, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST(NavMeshTest, OnlyEnabledSourcesOnActiveObjectsCountAndAreasDecideFloor) {
    struct Case {
        const char* what;
        // Variants 0 to 2 use the tall wall and switch off nothing, the object or the source. 3
        // and 4 use a kerb 0.3 high, walkable or not.
        int variant;
        bool straight;
    } cases[] = {
        {"wall present", 0, false},
        {"wall object inactive", 1, true},
        {"wall source disabled", 2, true},
        {"low walkable kerb is stepped over", 3, true},
        {"low kerb marked not walkable is walked round", 4, false},
    };
    for (const auto& c : cases) {
        World w;
        Forecourt(w, false);
        if (c.variant <= 2) {
            NavMeshSource* wall = AddBox(w, "Wall", {0, 1, 0}, {1, 2, 12});
            if (c.variant == 1) wall->gameObject().SetActive(false);
            if (c.variant == 2) wall->SetEnabled(false);
        } else {
            AddBox(w, "Kerb", {0, 0.15f, 0}, {2, 0.3f, 12},
                   c.variant == 3 ? NavMeshSource::Area::Walkable : NavMeshSource::Area::NotWalkable);
        }
        auto mesh = Build(w);
        ASSERT_TRUE(mesh) << c.what;
        NavMeshPath path;
        ASSERT_TRUE(mesh->CalculatePath({-6, 0, 0}, {6, 0, 0}, path)) << c.what;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << c.what;
        // Walking straight across is 12 long and going round the obstacle about 17, so 12.5
        // separates the two outcomes.
        EXPECT_EQ(path.Length() < 12.5f, c.straight) << c.what << ": length " << path.Length();
    }
}

TEST(NavMeshTest, UnusableSettingsOrGeometryAreRefusedWithAReason) {
    engine::NavMeshGeometry floor;
    floor.AddBox(engine::Mat4(1.0f), {0, -0.5f, 0}, {10, 1, 10});
    struct Case {
        const char* what;
        // Changes one field of otherwise default settings, so the refusal can be put down to that
        // field.
        std::function<void(engine::NavMeshBuildSettings&)> change;
    } cases[] = {
        {"no cells", [](auto& s) { s.cellSize = 0; }},
        {"height not a number", [](auto& s) { s.agentHeight = std::nanf(""); }},
        {"vertical slope", [](auto& s) { s.agentMaxSlope = 90; }},
        {"huge climb", [](auto& s) { s.agentMaxClimb = 1e30f; }},
        {"negative query reach", [](auto& s) { s.queryExtents.y = -1; }},
        {"agent too wide for the floor", [](auto& s) { s.agentRadius = 6; }},
    };
    for (const auto& c : cases) {
        engine::NavMeshBuildSettings s;
        c.change(s);
        std::string error;
        EXPECT_FALSE(NavMesh::Build(floor, s, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_FALSE(NavMesh::Build(engine::NavMeshGeometry(), {}, &error));
    // Pins part of the message, so rewording it in the builder means changing this line.
    EXPECT_NE(error.find("no geometry"), std::string::npos);
}

TEST(NavMeshTest, SamplePositionFindsTheNearestFloorWithinReach) {
    World w;
    Forecourt(w);
    auto mesh = Build(w);
    ASSERT_TRUE(mesh);
    engine::NavMeshHit hit;
    // The point floats 1.5 above the floor, within the reach of 2, and the reported distance is
    // that drop.
    ASSERT_TRUE(mesh->SamplePosition({3, 1.5f, 3}, hit, 2));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.15f);
    // Inside the wall the floor is a metre away (half the wall and the agent's radius).
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, hit, 0.3f));
    // The hit still holds the successful result from above, so the failed call must reset the
    // flag.
    EXPECT_FALSE(hit.hit);
    ASSERT_TRUE(mesh->SamplePosition({0, 0, 0}, hit, 3));
    // The nearest floor lies to either side in x; past the ends of the wall it would be more than
    // 6 away.
    EXPECT_GE(std::fabs(hit.position.x), 0.9f);
}

TEST(NavMeshTest, BakedFileRoundTripsAndDamagedFilesAreRefused) {
    World w;
    Forecourt(w);
    auto mesh = Build(w);
    ASSERT_TRUE(mesh);
    auto dir = std::filesystem::temp_directory_path() / ("navmesh-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "Forecourt.navmesh").string();
    std::string error;
    ASSERT_TRUE(mesh->SaveToFile(file, &error)) << error;

    auto loaded = NavMesh::LoadFromFile(file, &error);
    ASSERT_TRUE(loaded) << error;
    NavMeshPath a, b;
    ASSERT_TRUE(mesh->CalculatePath({-6, 0, 0}, {6, 0, 0}, a));
    // Comparing routes, not bytes, shows that the loaded mesh can be queried and gives the same
    // corners.
    ASSERT_TRUE(loaded->CalculatePath({-6, 0, 0}, {6, 0, 0}, b));
    ASSERT_EQ(a.corners.size(), b.corners.size());
    for (size_t i = 0; i < a.corners.size(); ++i) EXPECT_LT(glm::distance(a.corners[i], b.corners[i]), 1e-5f);
    EXPECT_FLOAT_EQ(loaded->settings().agentRadius, mesh->settings().agentRadius);

    std::ifstream in(file, std::ios::binary);
    // Taken once from the intact file, since the loop below overwrites it for each case.
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"flipped byte",
         [&] {
             std::string s = good;
             // XOR with a nonzero value is certain to change the byte, whatever it was.
             s[s.size() / 2] ^= 0x5a;
             return s;
         }()},
        {"cut short", good.substr(0, good.size() - 100)},
        {"not ours", std::string(good.size(), 'x')},
        {"empty", std::string()},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the load.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        error.clear();
        EXPECT_FALSE(NavMesh::LoadFromFile(file, &error)) << c.what;
        // Each message must name the file; the error is cleared first so that one from an earlier
        // case cannot pass.
        EXPECT_NE(error.find(file), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_FALSE(NavMesh::LoadFromFile((dir / "missing.navmesh").string(), &error));
    std::filesystem::remove_all(dir);
}

TEST(NavMeshTest, TileCheckCatchesInconsistentData) {
    World w;
    Forecourt(w);
    auto mesh = Build(w);
    ASSERT_TRUE(mesh);
    const std::vector<unsigned char> tile = mesh->TileData();
    std::string why;
    // The untouched tile has to pass first, or the rejections below would prove nothing about the
    // damage.
    ASSERT_TRUE(NavMesh::ValidateTileData(tile.data(), tile.size(), why)) << why;

    // Rounds up to a multiple of 4, as Detour aligns the sections of a tile: 13 would become 16,
    // while 16 stays 16.
    const size_t headerSize = (sizeof(dtMeshHeader) + 3) & ~size_t(3);
    auto header = [](std::vector<unsigned char>& t) { return reinterpret_cast<dtMeshHeader*>(t.data()); };
    // Polygons follow the header and the vertices, at three floats each: 100 vertices take 1200
    // bytes. The count is read from the header, so this has to run before anything damages it.
    auto firstPoly = [&](std::vector<unsigned char>& t) {
        size_t verts = (sizeof(float) * 3 * header(t)->vertCount + 3) & ~size_t(3);
        return reinterpret_cast<dtPoly*>(t.data() + headerSize + verts);
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
    } cases[] = {
        {"vertex index past the end", [&](auto& t) { firstPoly(t)->verts[1] = 60000; }},
        {"neighbour past the end",
         [&](auto& t) { firstPoly(t)->neis[0] = static_cast<unsigned short>(header(t)->polyCount + 5); }},
        {"more polygons than bytes", [&](auto& t) { header(t)->polyCount += 1; }},
        {"size not matching", [&](auto& t) { t.resize(t.size() - 4); }},
        {"bounds not numbers", [&](auto& t) { header(t)->bmin[0] = std::nanf(""); }},
        {"wrong magic", [&](auto& t) { header(t)->magic = 0; }},
    };
    for (const auto& c : cases) {
        // Each case damages its own copy, so faults do not add up.
        std::vector<unsigned char> t = tile;
        c.damage(t);
        why.clear();
        EXPECT_FALSE(NavMesh::ValidateTileData(t.data(), t.size(), why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

}  // namespace
