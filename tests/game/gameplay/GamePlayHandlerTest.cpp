/*
 * Plays the station scene under its director: the opening and the hand-over to the player, the
 * litter rounds, the needle for a customer's amount, and the release of waiting traffic. Station
 * puts the stored values in place and then builds the UI, the car spawner and the director through
 * the HUD fixture. The stored "FirsAnimation" decides whether the opening runs, so tests of other
 * features set it to 1 and have the player at once. Delayed steps are reached by letting seconds
 * pass.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GamePlayHandler.h"
#include "tests/game/gameplay/HudFixture.h"

namespace {

using roadside::GamePlayHandler;
using roadside::testing::HudFixture;

struct Station {
    engine::World world;
    HudFixture hud{world};
    roadside::UIManager* ui = nullptr;
    roadside::SpawnCar* spawner = nullptr;
    GamePlayHandler* director = nullptr;

    explicit Station(const HudFixture::Values& stored = {}) {
        // Stored values come before the objects are built, so that the director finds them when it
        // starts.
        hud.Stored(stored);
        ui = hud.BuildUIManager();
        // The director switches the layers on when it hands over to the player.
        ui->PadCanvas->SetEnabled(false);
        ui->NavigationCanvas->SetEnabled(false);
        spawner = hud.BuildSpawner();
        director = hud.BuildDirector();
    }
};

TEST(GamePlayHandler, FirstPlayRunsTheOpeningAndHandsOverAfter25Seconds) {
    Station s;
    s.world.StepFrames(1);
    EXPECT_TRUE(s.director->CutCamera->activeSelf());
    EXPECT_FALSE(s.director->Player->activeSelf());

    s.hud.Seconds(24.9f);
    EXPECT_FALSE(s.director->Player->activeSelf());
    EXPECT_TRUE(s.director->FadeImg->activeSelf());
    // The opening counts as seen from the hand-over on. Just before it the store still says 0.
    EXPECT_EQ(s.hud.store().GetInt("FirsAnimation"), 0);

    // 22 s of cut-scene and 3 s to black: the player comes with the fade back.
    s.hud.Seconds(0.2f);
    EXPECT_TRUE(s.director->Player->activeSelf());
    EXPECT_FALSE(s.director->CutCamera->activeSelf());
    EXPECT_TRUE(s.ui->PadCanvas->enabled());
    EXPECT_TRUE(s.ui->NavigationCanvas->enabled());
    EXPECT_EQ(s.hud.store().GetInt("FirsAnimation"), 1);
    EXPECT_EQ(s.spawner->ActiveCrs, 0);

    // The first cars are asked for when the fade back ends, at 28 s.
    s.hud.Seconds(2.8f);
    EXPECT_TRUE(s.director->FadeImg->activeSelf());
    EXPECT_EQ(s.spawner->ActiveCrs, 0);
    s.hud.Seconds(0.2f);
    EXPECT_FALSE(s.director->FadeImg->activeSelf());
    EXPECT_EQ(s.spawner->ActiveCrs, 1);
}

TEST(GamePlayHandler, LaterPlaysStartWithThePlayerAndNoCutScene) {
    Station s({{"FirsAnimation", 1}});
    s.world.StepFrames(1);
    EXPECT_TRUE(s.director->Player->activeSelf());
    EXPECT_TRUE(s.ui->PadCanvas->enabled());
    EXPECT_TRUE(s.ui->NavigationCanvas->enabled());
    // Longer than the whole 28 s opening, so a cut-scene that merely started late would show as
    // well.
    s.hud.Seconds(30);
    EXPECT_FALSE(s.director->CutCamera->activeSelf());
    EXPECT_FALSE(s.director->FadeImg->activeSelf());
}

// Removes the pieces still left in the current group, then steps two frames so that the director
// can notice the empty group and count it.
void CollectAll(Station& s) {
    for (engine::GameObject* piece : s.director->Trash1Parent->ChildObjects()) s.world.Destroy(piece);
    s.world.StepFrames(2);
}

// Litter is counted per group, not per piece: with one of two pieces gone "TrashPick" stays at 4,
// and the last one makes it 5. A new group follows about 120 s later if "TasksDone" is 1, and none
// comes if it is 0.
TEST(GamePlayHandler, CollectedLitterIsCountedAndComesBackOnlyAfterTheChain) {
    for (int tasksDone : {0, 1}) {
        SCOPED_TRACE(tasksDone ? "chain finished" : "chain running");
        Station s({{"FirsAnimation", 1}, {"TasksDone", tasksDone}, {"TrashPick", 4}});
        s.world.StepFrames(1);
        s.director->TrashActive();
        engine::GameObject* group = s.director->Trash1Parent.get();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->transform().childCount(), 2);
        EXPECT_TRUE(s.ui->TrashPickTaskImg->activeSelf());
        EXPECT_FALSE(s.director->Trash1bool);

        // One piece left: nothing is counted yet.
        s.world.Destroy(group->ChildObjects().front());
        s.world.StepFrames(2);
        EXPECT_EQ(s.hud.store().GetInt("TrashPick"), 4);

        CollectAll(s);
        EXPECT_EQ(s.hud.store().GetInt("TrashPick"), 5);
        EXPECT_TRUE(s.director->Trash1bool);
        EXPECT_EQ(s.director->Trash1Parent.get(), nullptr);

        // (A later start with the chain finished also brings litter 120 s in; both fire here.)
        s.hud.Seconds(119.5f);
        EXPECT_EQ(s.director->Trash1Parent.get(), nullptr);
        s.hud.Seconds(1.0f);
        if (tasksDone) {
            ASSERT_NE(s.director->Trash1Parent.get(), nullptr);
            const engine::Vec3 at = s.director->Trash1Parent->transform().position();
            // The new group may appear at either of two places, so both are accepted.
            EXPECT_TRUE(at == engine::Vec3(10, 0, 5) || at == engine::Vec3(-10, 0, 5));
        } else {
            EXPECT_EQ(s.director->Trash1Parent.get(), nullptr);
        }
    }
}

// While a group is out, a further request keeps it. If it were replaced, the first group's pieces
// would no longer be the ones watched. One cleared group then counts once.
TEST(GamePlayHandler, ASecondRequestWhileLitterIsWatchedDoesNotOrphanTheFirstGroup) {
    Station s({{"FirsAnimation", 1}});
    s.world.StepFrames(1);
    s.director->TrashActive();
    engine::GameObject* group = s.director->Trash1Parent.get();
    s.director->TrashActive();
    EXPECT_EQ(s.director->Trash1Parent.get(), group);
    CollectAll(s);
    EXPECT_EQ(s.hud.store().GetInt("TrashPick"), 1);
}

// With "TrashTask" at 0 the hint is still there after the same 10.1 s, so time alone does not
// remove it.
TEST(GamePlayHandler, TrashHintGoesAfter10SecondsOnceTheTrashTaskIsDone) {
    for (int trashTask : {0, 1}) {
        SCOPED_TRACE(trashTask);
        Station s({{"FirsAnimation", 1}, {"TrashTask", trashTask}});
        s.world.StepFrames(1);
        s.director->TrashActive();
        s.hud.Seconds(10.1f);
        EXPECT_EQ(s.ui->TrashPickTaskImg->activeSelf(), trashTask == 0);
    }
}

// Amounts fall into three bands: 10 to 13 turns the needle to -33, 14 to 17 to -63, and 18 to 20
// to -85. 9 and 21 lie outside and change nothing.
TEST(GamePlayHandler, TargetNeedleFollowsTheCustomersAmount) {
    struct Case {
        int amount;
        bool turns;
        float angle;
    } cases[] = {{10, true, -33}, {13, true, -33}, {14, true, -63}, {15, true, -63}, {17, true, -63},
                 {18, true, -85}, {19, true, -85}, {20, true, -85}, {9, false, 0},   {21, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Station s({{"FirsAnimation", 1}});
        s.world.StepFrames(1);
        // 12 is not the angle of a band, so a needle that was left alone can be told from one that
        // turned.
        s.ui->NiddlePatrolValue->SetLocalEulerAngles({0, 0, 12});
        s.director->patrolvalue = c.amount;
        s.director->fillingpatrolvalue = 0;
        s.director->metervalue();
        s.hud.Seconds(0.2f);
        const float z = s.ui->NiddlePatrolValue->localEulerAngles().z;
        // An angle of -33 can be read back as 327. DeltaAngle compares the two as directions, so
        // both forms match.
        EXPECT_NEAR(engine::math::DeltaAngle(c.turns ? c.angle : 12.0f, z), 0.0f, 0.01f);
        // The gauge takes the amount once the needle has turned.
        EXPECT_EQ(s.director->fillingpatrolvalue, c.turns ? c.amount : 0);
    }
}

TEST(GamePlayHandler, ReleasingTrafficClearsEveryListedCarsHold) {
    Station s({{"FirsAnimation", 1}});
    std::vector<kits::PathFollower*> drivers;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* car = s.hud.Object("TrafficCar", true);
        auto* driver = car->AddComponent<kits::PathFollower>();
        driver->hold = true;
        drivers.push_back(driver);
        s.director->Cars.emplace_back(car);
    }
    s.director->Cars.emplace_back(nullptr);  // a car that has left the scene
    // The list ends with an empty entry, which has to be passed over while the three real cars are
    // released.
    s.director->carstogo();
    for (auto* d : drivers) EXPECT_FALSE(d->hold);
}

}  // namespace
