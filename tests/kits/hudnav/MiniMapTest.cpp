#include <gtest/gtest.h>

#include <cmath>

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

TEST(MiniMap, TheGroundPlanIsDrawnToScaleAndCutToTheMap) {
    engine::World world;
    engine::GameObject* canvas = world.CreateGameObject("NavigationCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* mapObject = world.CreateGameObject("MiniMap", &canvas->transform());
    mapObject->AddComponent<engine::RectTransform>()->sizeDelta = {200, 200};
    engine::GameObject* arrow = world.CreateGameObject("Heading", &mapObject->transform());
    arrow->AddComponent<engine::RectTransform>();
    MiniMap* map = mapObject->AddComponent<MiniMap>();
    engine::GameObject* player = world.CreateGameObject("Player");
    map->player = &player->transform();
    map->playerArrow = &arrow->transform();
    map->range = 50;  // 2 map units a metre
    map->rotateWithPlayer = false;
    // A shop 10 x 6 north-east of the player, a road running far past both sides, a shed
    // well off the map.
    map->shapes = {{{10, -20}, {10, 6}, engine::Color::Red()},
                   {{0, 30}, {400, 10}, engine::Color::Black()},
                   {{300, 0}, {5, 5}, engine::Color::White()}};
    player->transform().SetEulerAngles({0, -90, 0});  // facing +X
    world.StepFrames(1);

    auto shape = [&](int i) { return &mapObject->transform().GetChild(i)->gameObject(); };
    auto rect = [&](int i) { return shape(i)->GetComponent<engine::RectTransform>(); };
    ASSERT_TRUE(shape(0)->activeSelf());
    EXPECT_NEAR(rect(0)->anchoredPosition.x, 20, 1e-3);
    EXPECT_NEAR(rect(0)->anchoredPosition.y, 40, 1e-3) << "north (-Z) is up";
    EXPECT_NEAR(rect(0)->sizeDelta.x, 20, 1e-3);
    EXPECT_NEAR(rect(0)->sizeDelta.y, 12, 1e-3);
    // The road is cut at the map's edges, the shed is not drawn at all.
    EXPECT_NEAR(rect(1)->sizeDelta.x, 200, 1e-3);
    EXPECT_NEAR(rect(1)->anchoredPosition.y, -60, 1e-3);
    EXPECT_FALSE(shape(2)->activeSelf());
    // Shapes lie under the other things on the map; the arrow shows the heading.
    EXPECT_EQ(shape(0)->name, "Shape 0");
    // Facing east on a north-up map: turned a quarter clockwise.
    EXPECT_NEAR(std::fmod(arrow->transform().localEulerAngles().z + 360.0f, 360.0f), 270, 1e-2);

    // Turning with the player: the plan turns about the player.
    map->rotateWithPlayer = true;
    world.StepFrames(1);
    const engine::Vec2 expect =
        MiniMap::MapPoint(player->transform().position(), 90, {10, 0, -20}, 50, 100, true);
    EXPECT_NEAR(rect(0)->anchoredPosition.x, expect.x, 1e-2);
    EXPECT_NEAR(rect(0)->anchoredPosition.y, expect.y, 1e-2);
}

}  // namespace
