/*
 * Checks that MeshCollider builds a usable shape from named meshes and from triangles given in
 * code, and leaves none when the source is unusable. Static shapes are probed with raycasts;
 * simulated ones are dropped and judged by the height at which they come to rest.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"

namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;

class MeshColliderTest : public physics_test::PhysicsFixture {
  protected:
    engine::MeshCollider* Mesh(const std::string& name, Vec3 at, const std::string& mesh,
                               bool convex = false) {
        // The mesh and the convex flag are set after the component is added, so these tests rely
        // on the collider using values it gets later.
        auto* m = Object(name, at)->AddComponent<engine::MeshCollider>();
        m->mesh = mesh;
        m->convex = convex;
        return m;
    }
};

struct PrimitiveCase {
    const char* mesh;
    bool convex;
    float nearFace;  // distance from the origin along -Z to the shape at (0, 0, -5)
    float tolerance;
};

class MeshPrimitive : public MeshColliderTest, public ::testing::WithParamInterface<PrimitiveCase> {};

// The ray runs 0.2 above the centre. A box or upright cylinder still meets it at 4.5, but a sphere
// of radius 0.5 curves away there: 5 - sqrt(0.25 - 0.04) is about 4.54.
TEST_P(MeshPrimitive, RayMeetsTheRenderedSurface) {
    Mesh("Prop", Vec3(0, 0, -5), GetParam().mesh, GetParam().convex);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0.2f, 0), Vec3(0, 0, -1), hit, 20));
    EXPECT_NEAR(hit.distance, GetParam().nearFace, GetParam().tolerance);
}

// The sphere and cylinder are faceted: their surfaces lie a little inside the true radius.
INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshPrimitive,
    ::testing::Values(PrimitiveCase{"box", false, 4.5f, 1e-3f}, PrimitiveCase{"cylinder", false, 4.5f, 0.01f},
                      PrimitiveCase{"cylinder", true, 4.5f, 0.02f},
                      PrimitiveCase{"sphere", false, 5 - std::sqrt(0.25f - 0.04f), 0.02f}));

TEST_F(MeshColliderTest, TrianglesFromCodeMakeAFloor) {
    auto* floor = Object("Floor", Vec3(0))->AddComponent<engine::MeshCollider>();
    // Both triangles are wound so that their normals point up. The ball comes down at x = z = 1,
    // right on the diagonal edge they share.
    floor->SetTriangles({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    auto* ball = Object("Ball", Vec3(1, 2, 1))->AddComponent<engine::SphereCollider>();
    auto* rb = ball->gameObject().AddComponent<engine::Rigidbody>();
    Steps(150);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
}

TEST_F(MeshColliderTest, HollowMeshOnASimulatedBodyActsAsItsHullAndSaysSo) {
    engine::Log::SetConsole(false);
    int warnings = 0;
    // The callback holds a reference to the local counter, so it must be unsubscribed before the
    // test returns; an ASSERT placed in between could leave it dangling.
    const int sub = engine::Log::Subscribe([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning && line.find("Crate") != std::string::npos &&
            line.find("convex hull") != std::string::npos)
            ++warnings;
    });
    Object("Ground", Vec3(0, -0.5f, 0))->AddComponent<engine::BoxCollider>()->size = Vec3(20, 1, 20);
    auto* crate = Mesh("Crate", Vec3(0, 2, 0), "box");
    auto* rb = crate->gameObject().AddComponent<engine::Rigidbody>();
    Steps(150);
    engine::Log::Unsubscribe(sub);
    engine::Log::SetConsole(true);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.03f);
    // One warning in 150 steps: it must not repeat with the steps.
    EXPECT_EQ(warnings, 1);
}

TEST_F(MeshColliderTest, UnusableSourcesLeaveNoShapeAndNoCrash) {
    engine::Log::SetConsole(false);
    // The unusable colliders all stand nearer to the ray's start than the wall, so hitting the
    // wall shows that none of them left a shape.
    Mesh("Escape", Vec3(0, 0, -3), "../../etc/passwd");
    Mesh("Missing", Vec3(0, 0, -4), "models/none.obj");
    auto* bad = Object("Bad", Vec3(0, 0, -5))->AddComponent<engine::MeshCollider>();
    // Two vertices cannot make a triangle, and index 7 is out of range.
    bad->SetTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
    Box("Wall", Vec3(0, 0, -7), Vec3(1));
    Steps(2);
    engine::Log::SetConsole(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, -1), hit, 20));
    EXPECT_EQ(hit.gameObject->name, "Wall");
}

}  // namespace
