/*
 * Checks the two ways a line reads its points, as world positions or relative to its object, and
 * what point access does with an index or count out of range.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"

namespace engine {
namespace {

TEST(LineRendererTest, LocalPointsFollowTheObjectWorldPointsDoNot) {
    World w;
    GameObject* go = w.CreateGameObject("Path");
    go->transform().SetPosition({0, 0, 5});
    go->transform().SetEulerAngles({0, 90, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 0, -2}});
    // World space is the default: the point comes back as given, untouched by the object's
    // position and yaw.
    EXPECT_EQ(line->WorldPositions()[1], Vec3(0, 0, -2));
    line->useWorldSpace = false;
    const Vec3 p = line->WorldPositions()[1];
    // Two metres along the object's forward, which the yaw turned towards -X.
    EXPECT_NEAR(p.x, -2, 1e-5);
    // The turned point (-2, 0, 0) plus the position (0, 0, 5) gives (-2, 0, 5).
    EXPECT_NEAR(p.z, 5, 1e-5);
}

TEST(LineRendererTest, PointAccessOutsideTheCountIsHarmless) {
    World w;
    auto* line = w.CreateGameObject("Path")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 2, 3});
    line->SetPosition(5, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vec3(1, 2, 3));
    // The writes to 5 and -1 neither grew the line nor failed, and a read past the end gives zero.
    EXPECT_EQ(line->GetPosition(7), Vec3(0));
    // A negative count is taken as zero.
    line->SetPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
}  // namespace engine
