/*
 * Checks mesh data without drawing it: the built-in primitives, the OBJ parser and the lookup by
 * name or asset path. One parameterised test runs over a table of primitives with their expected
 * bounds. The parser tests hand text straight to Mesh::ParseObj and read the reason for a refusal
 * from its error string. The file test first opens a World on a temporary folder, because the
 * World's options decide where Mesh::Get looks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

struct PrimitiveCase {
    const char* name;
    Vec3 min, max;
    // True for shapes that enclose a volume, whose triangles are also tested against the centre.
    // On a flat shape the centre lies in the surface: for the quad both it and every triangle's
    // middle have z = 0, so that product would be 0 and never count as outward.
    bool closed;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasTheDocumentedSizeAndOutwardFacingTriangles) {
    const PrimitiveCase& c = GetParam();
    auto mesh = Mesh::Get(c.name);
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(mesh->boundsMin[i], c.min[i], 1e-4) << c.name << " axis " << i;
        EXPECT_NEAR(mesh->boundsMax[i], c.max[i], 1e-4) << c.name << " axis " << i;
    }
    // Fatal, because the triangle loop below uses these indices to reach into the vertices.
    for (uint32_t idx : mesh->indices) ASSERT_LT(idx, mesh->vertices.size());
    for (const MeshVertex& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4) << c.name;
    const Vec3 centre = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
    int faced = 0, checked = 0;
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const Vec3 a = mesh->vertices[mesh->indices[t]].position,
                   b = mesh->vertices[mesh->indices[t + 1]].position,
                   d = mesh->vertices[mesh->indices[t + 2]].position;
        // Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), which points at a viewer who sees them
        // run counter-clockwise.
        Vec3 n = glm::cross(b - a, d - a);
        if (glm::length(n) < 1e-8f) continue;  // the poles of round shapes
        ++checked;
        // Counter-clockwise seen from outside: the geometric normal agrees with the vertex
        // normal, and on closed convex shapes it points away from the centre.
        const Vec3 vn = mesh->vertices[mesh->indices[t]].normal;
        if (glm::dot(n, vn) > 0 && (!c.closed || glm::dot(n, (a + b + d) / 3.0f - centre) > 0)) ++faced;
    }
    // Without this, a mesh of nothing but skipped triangles would pass with 0 equal to 0.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(faced, checked) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      PrimitiveCase{"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      PrimitiveCase{"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      PrimitiveCase{"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      PrimitiveCase{"plane", {-5, 0, -5}, {5, 0, 5}, false},
                      PrimitiveCase{"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The test above only asks that winding and vertex normals agree on flat shapes, so a plane turned
// over as a whole would pass it. This one pins the side.
TEST(MeshTest, PlaneAndQuadFaceTheirDocumentedSides) {
    EXPECT_EQ(Mesh::Get("plane")->vertices.front().normal, Vec3(0, 1, 0));
    EXPECT_EQ(Mesh::Get("quad")->vertices.front().normal, Vec3(0, 0, 1));
}

TEST(MeshTest, ObjPolygonsAreFannedAndNegativeIndicesCountBack) {
    std::string error;
    // A polygon of n corners becomes n - 2 triangles, so the square gives 2 and the second face 1,
    // three in all. With four vertices read, -4 is the first, -3 the second and -1 the fourth.
    auto m = Mesh::ParseObj(
        "# a square and a triangle\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 0 1\n"
        "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
        "f -4//1 -3//1 -1//1\n",
        &error);
    ASSERT_NE(m, nullptr) << error;
    EXPECT_EQ(m->TriangleCount(), 3u);
    EXPECT_EQ(m->boundsMax, Vec3(1, 1, 0));
    // Image rows start at the top, so the file's v = 1 becomes 0.
    EXPECT_FLOAT_EQ(m->vertices[2].uv.y, 0.0f);
}

TEST(MeshTest, ObjFacesWithoutNormalsGetFlatOnes) {
    std::string error;
    // The edges from the first corner are (0,0,1) and (1,0,0); their cross product is (0,1,0),
    // hence the normal along +Y.
    auto m = Mesh::ParseObj("v 0 0 0\nv 0 0 1\nv 1 0 0\nf 1 2 3\n", &error);
    ASSERT_NE(m, nullptr) << error;
    for (const MeshVertex& v : m->vertices) EXPECT_NEAR(v.normal.y, 1.0f, 1e-6);
}

TEST(MeshTest, MalformedObjIsRefusedNamingTheLine) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // OBJ indices count from 1, so "1 2 7" asks for a seventh vertex where two exist, and "1/9"
    // for a texture coordinate where there are none. That a text has no faces is known only at its
    // end, so the last case looks for words instead of a line number.
    for (const Case& c :
         {Case{"v 0 0 0\nv 1 0 0\nf 1 2 7\n", "line 3"}, Case{"v 0 0\n", "line 1"},
          Case{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", "line 4"},
          Case{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 x 3\n", "line 4"},
          Case{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/9 2 3\n", "line 4"}, Case{"v 0 0 0\n", "no faces"}}) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string error;
        EXPECT_EQ(Mesh::ParseObj(c.text, &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(MeshTest, ObjFilesComeFromTheAssetsFolderOnly) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("roadside-mesh-test-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "models");
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before it is looked up.
    std::ofstream(dir / "models" / "tri.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    WorldOptions o;
    o.assetsDir = dir.string();
    World w(o);
    auto m = Mesh::Get("models/tri.obj");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->TriangleCount(), 1u);
    EXPECT_EQ(Mesh::Get("models/tri.obj"), m);  // shared, read once
    // This path leaves the assets folder and comes back to a file that exists, so the null is owed
    // to the form of the path. The absolute path below makes the same point.
    EXPECT_EQ(Mesh::Get("../" + dir.filename().string() + "/models/tri.obj"), nullptr);
    EXPECT_EQ(Mesh::Get((dir / "models" / "tri.obj").string()), nullptr);
    EXPECT_EQ(Mesh::Get("models/missing.obj"), nullptr);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
