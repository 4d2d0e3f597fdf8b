/*
 * Walks agents over small box-built floors in a stepped World and checks where they end up. Each
 * test adds NavMeshSource boxes, usually a NavMeshSurface that turns them into a mesh, then an
 * agent, and gives it a destination. Frames are stepped by count or by seconds, and position,
 * velocity and path state are compared with tolerances, since steering does not land on exact
 * points. Distances are mostly taken on the ground plane only.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
using engine::NavMeshSource;
using engine::Vec3;
using engine::World;

void AddBox(World& w, const char* name, Vec3 center, Vec3 size) {
    GameObject* go = w.CreateGameObject(name);
    go->transform().SetPosition(center);
    go->AddComponent<NavMeshSource>()->size = size;
}

// The forecourt of NavMeshTest: ground at y = 0, 30 x 30, optionally with the wall across
// x in [-0.5, 0.5], z in [-6, 6]; plus the surface that holds the mesh.
void Forecourt(World& w, bool wall = true) {
    // A box centred at -0.5 and 1 high has its top at y = 0, the height at which the tests place
    // agents and targets.
    AddBox(w, "Ground", {0, -0.5f, 0}, {30, 1, 30});
    if (wall) AddBox(w, "Wall", {0, 1, 0}, {1, 2, 12});
    w.CreateGameObject("Navigation")->AddComponent<engine::NavMeshSurface>();
}

NavMeshAgent* Walker(World& w, const char* name, Vec3 at) {
    GameObject* go = w.CreateGameObject(name);
    // The position is set before the agent is added, so the component starts out at its place on
    // the mesh.
    go->transform().SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
}

// Horizontal distance; dropping y keeps small height differences between the agent and the floor
// out of the checks.
float Flat(Vec3 a, Vec3 b) {
    return glm::length(Vec3(a.x - b.x, 0, a.z - b.z));
}

TEST(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinStoppingDistance) {
    World w;
    Forecourt(w);
    NavMeshAgent* agent = Walker(w, "Customer", {-6, 0, 0});
    agent->stoppingDistance = 1.0f;
    ASSERT_TRUE(agent->isOnNavMesh());
    const Vec3 target(6, 0, 0);
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // The straight line is 12, blocked by the wall. Rounding its end at z = 6 takes about 17, so
    // more than 13 shows that the detour is counted.
    EXPECT_GT(agent->remainingDistance(), 13.0f);

    auto& t = agent->transform();
    float topSpeed = 0;
    int frames = 0;
    for (; frames < 60 * 20; ++frames) {
        w.StepFrames(1);
        Vec3 p = t.position();
        // Checked after each frame, because an agent that cut through the wall could still reach
        // the target and pass the later checks.
        ASSERT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6.0f) << "inside the wall at frame " << frames;
        topSpeed = std::max(topSpeed, glm::length(agent->velocity()));
        // The first second is exempt, as the agent sets off from rest and would otherwise count as
        // arrived. Without a break the loop ends at 1200 frames, which fails the limit of 720
        // below.
        if (frames > 60 && glm::length(agent->velocity()) < 0.01f) break;
    }
    EXPECT_LT(frames, 60 * 12) << "never arrived";
    EXPECT_LE(topSpeed, agent->speed + 0.01f);
    EXPECT_GT(topSpeed, agent->speed * 0.8f);
    const Vec3 stop = t.position();
    // With a stopping distance of 1, it must end between 0.75 and 1.05 from the target.
    EXPECT_LE(Flat(stop, target), agent->stoppingDistance + 0.05f);
    EXPECT_GT(Flat(stop, target), agent->stoppingDistance - 0.25f);  // braked, did not coast onto the spot
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance + 0.05f);
    // Faces where it was heading (forward is -Z).
    Vec3 toTarget = glm::normalize(Vec3(target.x - stop.x, 0, target.z - stop.z));
    // A dot product above 0.5 means facing within 60 degrees of the target.
    EXPECT_GT(glm::dot(t.forward(), toTarget), 0.5f);
    w.StepSeconds(2);
    EXPECT_LT(Flat(t.position(), stop), 0.01f) << "kept moving after stopping";
}

TEST(NavMeshAgentTest, UnreachableTargetTakesItToTheNearestReachablePoint) {
    World w;
    Forecourt(w, false);
    AddBox(w, "North", {10, 1.5f, 13.5f}, {8, 3, 1});
    AddBox(w, "South", {10, 1.5f, 6.5f}, {8, 3, 1});
    AddBox(w, "East", {13.5f, 1.5f, 10}, {1, 3, 6});
    AddBox(w, "West", {6.5f, 1.5f, 10}, {1, 3, 6});
    NavMeshAgent* agent = Walker(w, "Customer", {-5, 0, -5});
    // Four walls close off x and z from 7 to 13 around the target. The request is still accepted,
    // with a partial path.
    ASSERT_TRUE(agent->SetDestination({10, 0, 10}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    w.StepSeconds(12);
    Vec3 p = agent->transform().position();
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    // Needed besides the distance check at the end: a corner of the yard lies 4.2 from its centre,
    // so a point inside could also be more than 3 away.
    EXPECT_FALSE(p.x > 7 && p.x < 13 && p.z > 7 && p.z < 13) << "got into the closed yard";
    // destination() has to be the reachable end point here, not the requested (10, 0, 10), as the
    // agent stands close to the one and over 3 from the other.
    EXPECT_LT(Flat(p, agent->destination()), 0.2f);
    EXPECT_GT(Flat(p, {10, 0, 10}), 3.0f);
}

TEST(NavMeshAgentTest, DisabledOrStoppedAgentsHoldAndResumeTheirRoute) {
    World w;
    Forecourt(w, false);
    NavMeshAgent* agent = Walker(w, "Customer", {-8, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    w.StepSeconds(1);
    auto& t = agent->transform();

    agent->SetEnabled(false);
    Vec3 held = t.position();
    w.StepSeconds(1);
    EXPECT_LT(Flat(t.position(), held), 1e-4f);
    // No new SetDestination follows, so moving on proves that the route survived being disabled.
    agent->SetEnabled(true);
    w.StepSeconds(1);
    EXPECT_GT(t.position().x, held.x + 1.0f);

    agent->isStopped = true;
    w.StepSeconds(1);  // braking
    // Sampled only after a second of braking; unlike a disabled agent, a stopped one may still
    // roll on a little.
    held = t.position();
    w.StepSeconds(1);
    EXPECT_LT(Flat(t.position(), held), 1e-3f);
    EXPECT_TRUE(agent->hasPath());
    agent->isStopped = false;
    w.StepSeconds(8);
    EXPECT_LT(Flat(t.position(), {8, 0, 0}), 0.1f);
}

TEST(NavMeshAgentTest, WarpAndOutsideMovesPlaceTheAgentWithoutSnappingBack) {
    World w;
    Forecourt(w, false);
    NavMeshAgent* agent = Walker(w, "Customer", {-8, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    w.StepSeconds(1);
    ASSERT_TRUE(agent->Warp({5, 0, 5}));
    // Warping drops the route; with the old one kept, the agent would walk off towards (8, 0, 0)
    // during the ten frames.
    EXPECT_FALSE(agent->hasPath());
    w.StepFrames(10);
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, 5}), 1e-3f);

    // A position set from outside (a cut-scene placing the character) is where it goes on.
    agent->transform().SetPosition({-5, 0, 5});
    ASSERT_TRUE(agent->SetDestination({-5, 0, -5}));
    w.StepFrames(1);
    // After one frame it must still be near the new spot. Going on from the warped position would
    // put it about 10 away.
    EXPECT_LT(Flat(agent->transform().position(), {-5, 0, 5}), 0.2f);
    w.StepSeconds(6);
    EXPECT_LT(Flat(agent->transform().position(), {-5, 0, -5}), 0.1f);

    EXPECT_FALSE(agent->Warp({0, 60, 0}));  // far from any floor
}

TEST(NavMeshAgentTest, AgentsWalkingHeadOnKeepApart) {
    World w;
    Forecourt(w, false);
    NavMeshAgent* a = Walker(w, "A", {-6, 0, 0});
    NavMeshAgent* b = Walker(w, "B", {6, 0, 0});
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-6, 0, 0}));
    // Starts above any distance possible here (they begin 12 apart), so the first frame replaces
    // it. The minimum is tracked per frame because the agents pass each other only briefly.
    float closest = 100;
    for (int i = 0; i < 60 * 8; ++i) {
        w.StepFrames(1);
        closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
    }
    EXPECT_GT(closest, 0.7f);  // two radii of 0.5, a little squeeze allowed
    EXPECT_LT(Flat(a->transform().position(), {6, 0, 0}), 0.3f);
    EXPECT_LT(Flat(b->transform().position(), {-6, 0, 0}), 0.3f);
}

TEST(NavMeshAgentTest, WithoutASurfaceAnAgentIsOffTheMeshAndRefusesDestinations) {
    World w;
    AddBox(w, "Ground", {0, -0.5f, 0}, {30, 1, 30});
    NavMeshAgent* agent = Walker(w, "Customer", {0, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    // Sources alone make no mesh; without a surface the request is turned down instead of being
    // kept for later.
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
    w.StepFrames(5);
    // A surface that appears later is found on the next frame.
    w.CreateGameObject("Navigation")->AddComponent<engine::NavMeshSurface>();
    w.StepFrames(2);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_NE(engine::NavMesh::Active(w), nullptr);
}

}  // namespace
