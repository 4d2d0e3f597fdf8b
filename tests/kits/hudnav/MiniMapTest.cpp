/*
 * Checks the minimap in two stages: the pure MapPoint calculation, which turns world positions and
 * a heading into map coordinates, and then a live MiniMap that keeps blips for the markers in its
 * world. Forward is -Z in the world and up on the map.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kits/hudnav/MiniMap.h"

namespace {

using kits::MiniMap;

TEST(MiniMap, PlacesTargetsAroundThePlayerByHeading) {
    // The player stands away from the origin, so a result that ignored the player's position would
    // be wrong.
    const engine::Vec3 at{5, 0, 5};
    struct Case {
        const char* what;
        float yaw;
        engine::Vec3 target;
        bool rotate;
        engine::Vec2 point;
        bool clamped;
    } cases[] = {
        {"ahead", 0, {5, 0, -25}, true, {0, 50}, false},
        {"to the right", 0, {35, 0, 5}, true, {50, 0}, false},
        {"ahead after turning right", 90, {35, 0, 5}, true, {0, 50}, false},
        {"behind after turning round", 180, {5, 0, -25}, true, {0, -50}, false},
        {"north stays up", 90, {5, 0, -25}, false, {0, 50}, false},
        {"far away sits on the rim", 0, {5, 0, -595}, true, {0, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as the opposite of the expected answer, so the check fails if MapPoint leaves the
        // flag unwritten.
        bool clamped = !c.clamped;
        // With a range of 60 units on a radius of 100, a target 30 units away lands at 30 / 60 x
        // 100 = 50. One 600 units away would land at 1000 and is pulled back to 100.
        engine::Vec2 p = MiniMap::MapPoint(at, c.yaw, c.target, 60, 100, c.rotate, &clamped);
        EXPECT_NEAR(p.x, c.point.x, 1e-3f);
        EXPECT_NEAR(p.y, c.point.y, 1e-3f);
        EXPECT_EQ(clamped, c.clamped);
    }
}

TEST(MiniMap, ABlipFollowsEachMarkerThatAsksForOne) {
    engine::World world;
    engine::GameObject* canvas = world.CreateGameObject("NavigationCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* mapObject = world.CreateGameObject("MiniMap", &canvas->transform());
    mapObject->AddComponent<engine::RectTransform>()->sizeDelta = {212, 212};
    MiniMap* map = mapObject->AddComponent<MiniMap>();
    map->player = &world.CreateGameObject("Player")->transform();
    engine::GameObject* pump = world.CreateGameObject("Pump");
    pump->transform().SetPosition({0, 0, -30});
    pump->AddComponent<kits::NavigationMarker>();
    engine::GameObject* hidden = world.CreateGameObject("Bin");
    // This marker opts out of the map, which is why a single blip is expected from two markers.
    hidden->AddComponent<kits::NavigationMarker>()->showOnMiniMap = false;

    world.StepFrames(1);
    auto blips = mapObject->ChildObjects();
    ASSERT_EQ(blips.size(), 1u);
    // 30 of 60 units ahead on a map of radius 100 (less half a blip).
    EXPECT_NEAR(blips[0]->GetComponent<engine::RectTransform>()->anchoredPosition.y, 50.0f, 1e-3f);

    // Disabling the marker switches its blip off without removing it, so the pointer fetched
    // earlier is still good to check.
    pump->GetComponent<kits::NavigationMarker>()->SetEnabled(false);
    world.StepFrames(1);
    EXPECT_FALSE(blips[0]->activeSelf());
}

}  // namespace
