/*
 * Runs the guidance component in a small walkable world and checks which destination it takes, the
 * line it draws and when it turns itself off. The fixture leaves the guide inactive, so each test
 * arranges destinations or parents first and then activates it, which starts the search. After
 * that, stepping the world drives retargeting, route redraws and the texture animation. Tests hide
 * destinations to force a change and read the results from the line renderer, the store and the
 * log.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/LineRenderer.h"
#include "engine/store/Store.h"
#include "game/gameplay/GameManager.h"
#include "game/story/MapLiveNavigationSystem.h"
#include "tests/support/LogLines.h"

namespace {

using engine::Vec3;
using roadside::MapLiveNavigationSystem;

// With height 1 the first two corners both end at y = 1.1 although they came in at 0 and 0.2, so
// the lift replaces y with the height plus 0.1 and does not add to it. The last corner keeps its
// own 0.4, which lets the line come down onto the destination. Only the first corner moves in z,
// by -0.5.
TEST(MapLiveNavigationSystem, EveryCornerButTheLastIsLiftedAndTheFirstDrawnTowardMinusZ) {
    auto line =
        MapLiveNavigationSystem::LineCorners({Vec3(0, 0, 0), Vec3(2, 0.2f, 0), Vec3(2, 0.4f, 5)}, 1.0f);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_FLOAT_EQ(line[0].y, 1.1f);
    EXPECT_FLOAT_EQ(line[1].y, 1.1f);
    EXPECT_FLOAT_EQ(line[2].y, 0.4f);
    EXPECT_FLOAT_EQ(line[0].z, -0.5f);
    EXPECT_FLOAT_EQ(line[1].z, 0.0f);
    EXPECT_FLOAT_EQ(line[2].z, 5.0f);
    // A route without corners has neither a first nor a last one to adjust and must come back
    // empty.
    EXPECT_TRUE(MapLiveNavigationSystem::LineCorners({}, 1).empty());
}

// A flat forecourt, the player (the game manager's current vehicle) with the guidance on a
// child, and two destinations tagged for it.
struct Guidance {
    roadside::testing::LogLines log;
    engine::World world;
    engine::GameObject* player = nullptr;
    engine::GameObject* guide = nullptr;
    MapLiveNavigationSystem* nav = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::GameObject* pump = nullptr;
    engine::GameObject* bin = nullptr;

    Guidance() {
        engine::GameObject* ground = world.CreateGameObject("Ground");
        // Half the slab's thickness of 1 below zero, so that its top lies at y = 0, where the
        // player and the destinations stand.
        ground->transform().SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<engine::NavMeshSource>()->size = Vec3(40, 1, 40);
        world.CreateGameObject("Navigation")->AddComponent<engine::NavMeshSurface>();
        // The pump is created first and is also the nearer one, about 7.2 units from the player
        // against 7.8 for the bin. Tests count on it being the first target.
        pump = Destination("Pump", Vec3(6, 0, -4));
        bin = Destination("Bin", Vec3(-6, 0, 5));
        player = world.CreateGameObject("Attendant");
        player->transform().SetPosition(Vec3(0, 0, 0));
        auto* gm = world.CreateGameObject("GameManager")->AddComponent<roadside::GameManager>();
        gm->playersArray.emplace_back(player);
        world.store().SetInt("ShowHelp", 1);
        guide = world.CreateGameObject("MapNavigation", &player->transform());
        // Inactive before the component is added, so the search does not begin until a test
        // activates the guide, when the tag is already set.
        guide->SetActive(false);
        line = guide->AddComponent<engine::LineRenderer>();
        nav = guide->AddComponent<MapLiveNavigationSystem>();
        nav->destinationPointTag = "Destination";
        world.StepFrames(1);  // the game manager's start shows its vehicle
    }
    engine::GameObject* Destination(const std::string& name, Vec3 at) {
        engine::GameObject* d = world.CreateGameObject(name);
        d->tag = "Destination";
        d->transform().SetPosition(at);
        return d;
    }
    // With no line drawn, the far-off point makes the distance checks fail instead of reading the
    // back of an empty vector.
    Vec3 LineEnd() const { return line->positions.empty() ? Vec3(999) : line->positions.back(); }
};

TEST(MapLiveNavigationSystem, DrawsTheRouteToTheDestinationAndFollowsTheNextOneWithinASecond) {
    Guidance g;
    g.guide->SetActive(true);
    EXPECT_EQ(g.log.Count("target Found"), 1);
    g.world.StepFrames(2);
    ASSERT_GE(g.line->positionCount(), 2);
    EXPECT_NEAR(glm::distance(g.LineEnd(), g.pump->transform().position()), 0, 0.3f);
    EXPECT_NEAR(g.line->positions.front().y, 0.1f, 1e-4f);

    g.pump->SetActive(false);
    g.world.StepFrames(1);
    EXPECT_EQ(g.nav->target.get(), &g.bin->transform()) << "the next destination is taken in the same frame";
    // The target changes within a frame, but the drawn route may lag by up to a second, so the
    // line's end is checked only after 1.05 s.
    g.world.StepSeconds(1.05f);
    EXPECT_NEAR(glm::distance(g.LineEnd(), g.bin->transform().position()), 0, 0.3f);
    EXPECT_TRUE(g.guide->activeSelf());
}

TEST(MapLiveNavigationSystem, WithNoDestinationLeftItStoresHelpOffAndSwitchesOff) {
    Guidance g;
    g.guide->SetActive(true);
    g.world.StepFrames(2);
    g.pump->SetActive(false);
    g.bin->SetActive(false);
    g.world.StepFrames(1);
    EXPECT_EQ(g.world.store().GetInt("ShowHelp"), 0);
    EXPECT_FALSE(g.guide->activeSelf());
    EXPECT_EQ(g.log.Count("No Target Found"), 1);
    // The game manager shows it only while help is on, which it no longer is.
    roadside::GameManager::Instance->setActiveMapNavigation(true);
    EXPECT_FALSE(g.guide->activeSelf());
}

TEST(MapLiveNavigationSystem, AGuideOffTheCurrentVehicleStillSwitchesItselfOff) {
    Guidance g;
    engine::GameObject* spare = g.world.CreateGameObject("SpareAttendant");
    // The spare is not in the game manager's playersArray, so the guide is no longer under the
    // current vehicle and has to turn off its own object. The three frames later on also show that
    // the message is logged once and not once per frame.
    g.guide->transform().SetParent(&spare->transform());
    g.guide->SetActive(true);
    g.world.StepFrames(2);
    g.pump->SetActive(false);
    g.bin->SetActive(false);
    g.world.StepFrames(3);
    EXPECT_FALSE(g.guide->activeSelf());
    EXPECT_EQ(g.log.Count("No Target Found"), 1);
}

// Never having had a target differs from losing the last one: here the guide stays active with an
// empty line, and a destination that appears later is picked up within about a second.
TEST(MapLiveNavigationSystem, EnabledBeforeAnyDestinationItWaitsForOneToAppear) {
    Guidance g;
    g.pump->SetActive(false);
    g.bin->SetActive(false);
    g.guide->SetActive(true);
    g.world.StepSeconds(2);
    EXPECT_TRUE(g.guide->activeSelf());
    EXPECT_EQ(g.line->positionCount(), 0);
    g.pump->SetActive(true);
    g.world.StepSeconds(1.1f);
    EXPECT_NEAR(glm::distance(g.LineEnd(), g.pump->transform().position()), 0, 0.3f);
}

TEST(MapLiveNavigationSystem, TheLineTextureSheetCyclesEverySixPointFourSeconds) {
    Guidance g;
    g.guide->SetActive(true);
    g.world.StepFrames(1);
    EXPECT_EQ(g.nav->index, 1);
    EXPECT_EQ(g.line->textureOffset, engine::Vec2(1.0f / 8, 0));
    // The sheet has 8 columns and 4 rows, one cell per 0.2 s. Index 10 is column 10 % 8 = 2 in row
    // 10 / 8 = 1, hence the offset (2/8, 1/4). Another 4.4 s adds 22 cells, and 32 wraps to 0.
    g.world.StepSeconds(1.8f);  // nine more frames
    EXPECT_EQ(g.nav->index, 10);
    EXPECT_EQ(g.line->textureOffset, engine::Vec2(2.0f / 8, 1.0f / 4));
    g.world.StepSeconds(4.4f);
    EXPECT_EQ(g.nav->index, 0);
}

}  // namespace
