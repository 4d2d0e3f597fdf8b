/*
 * Checks when the spawner releases a customer car and what the car inherits. Road extends the
 * station with a four-point path, an inactive reference car and a spawner. The tests set the
 * stored progress and ActiveCrs by hand, then call the spawner or let time run, and count the cars
 * that appear.
 */
#include <gtest/gtest.h>

#include "StationFixture.h"
#include "game/fuel/SpawnCar.h"
#include "kits/traffic/WaypointPath.h"

namespace {

using namespace fueltest;
using roadside::PrefsConstants;
using roadside::SpawnCar;

struct Road : Station {
    SpawnCar* spawner = nullptr;
    kits::PathFollower* reference = nullptr;
    kits::WaypointPath* path = nullptr;

    Road() {
        GameObject* road = Obj("Road");
        path = road->AddComponent<kits::WaypointPath>();
        for (int i = 0; i < 4; ++i)
            Obj("P" + std::to_string(i), road)->transform().SetPosition(Vec3(0, 0, -20.0f * i));
        GameObject* ref = Obj("ReferenceCar", nullptr, false);
        ref->transform().SetPosition(Vec3(5, 0, 40));
        reference = ref->AddComponent<kits::PathFollower>();
        reference->path = path;
        // The three route values differ from each other, so a value copied into the wrong field
        // shows up in the pose and route test.
        reference->currentTarget = 1;
        reference->finishPosition = 2;
        reference->nextFinishPosition = 3;
        GameObject* s = Obj("SpawnPoint");
        spawner = s->AddComponent<SpawnCar>();
        spawner->referenceCar = reference;
        // Both entries are the same template, so the outcome does not depend on which one the
        // spawner picks.
        spawner->car = {carTemplate, carTemplate};
    }
    int LiveCars() { return static_cast<int>(world.FindObjectsOfType<roadside::CarTimer>().size()); }
};

// The spawn rule, case by case: (tasks done, restaurant bought, cars filled, cars alive).
TEST(SpawnCarTest, SpawnRuleLimits) {
    // Example: with the chain unfinished, no restaurant and one car filled, a car comes when none
    // is alive but not when one is. With the restaurant bought, the same single fill refuses a car
    // even when none is alive.
    struct Case {
        int tasksDone, restaurant, filled, alive;
        bool spawns;
    } cases[] = {
        {1, 0, 5, 0, true}, {1, 0, 5, 1, true},  {1, 0, 5, 2, false},  // chain over: two at a time
        {0, 0, 0, 0, true}, {0, 0, 0, 1, true},  {0, 0, 0, 2, false},  // tutorial before the first fill
        {0, 0, 1, 0, true}, {0, 0, 1, 1, false}, {0, 0, 3, 1, false},  // then one at a time
        {0, 1, 0, 1, true}, {0, 1, 1, 0, false}, {0, 1, 4, 0, false},  // restaurant bought mid-chain
    };
    for (auto c : cases) {
        Road r;
        Store().SetInt(PrefsConstants::All_Task_Done, c.tasksDone);
        Store().SetInt(PrefsConstants::Resturant_Mode_Unlock, c.restaurant);
        Store().SetInt(PrefsConstants::Total_Car_Gas, c.filled);
        // The count is set without making real cars, so LiveCars finds just the car spawned by the
        // call, if there is one.
        r.spawner->ActiveCrs = c.alive;
        r.spawner->generateCar();
        SCOPED_TRACE(testing::Message()
                     << c.tasksDone << c.restaurant << " F=" << c.filled << " A=" << c.alive);
        EXPECT_EQ(r.spawner->ActiveCrs, c.alive + (c.spawns ? 1 : 0));
        EXPECT_EQ(r.LiveCars(), c.spawns ? 1 : 0);
    }
}

TEST(SpawnCarTest, NewCarTakesTheReferenceCarsPoseAndRoute) {
    Road r;
    Store().SetInt(PrefsConstants::All_Task_Done, 1);
    r.spawner->generateCar();
    auto cars = r.world.FindObjectsOfType<kits::PathFollower>();
    ASSERT_EQ(cars.size(), 1u);  // the reference car itself is inactive
    kits::PathFollower* f = cars.front();
    EXPECT_EQ(f->transform().position(), Vec3(5, 0, 40));
    EXPECT_EQ(f->path.get(), r.path);
    EXPECT_EQ(f->currentTarget, 1);
    EXPECT_EQ(f->finishPosition, 2);
    EXPECT_EQ(f->nextFinishPosition, 3);
    EXPECT_TRUE(f->gameObject().activeInHierarchy());
}

TEST(SpawnCarTest, FirstCarComesFiveSecondsAfterTheRequestWhateverTheRule) {
    Road r;
    Store().SetInt(PrefsConstants::Total_Car_Gas, 1);
    // Two active cars also keep the rule from letting a car through while the clock runs, so the
    // car counted below comes from the delayed request.
    r.spawner->ActiveCrs = 2;  // the rule would refuse
    r.spawner->FirstTimeCarGenerate();
    r.world.StepSeconds(4.9f);
    EXPECT_EQ(r.LiveCars(), 0);
    r.world.StepSeconds(0.2f);
    EXPECT_EQ(r.LiveCars(), 1);
    EXPECT_EQ(r.spawner->ActiveCrs, 3);
}

TEST(SpawnCarTest, StartSpawnsOnlyAfterTheOpeningHasRun) {
    for (int opening : {0, 1}) {
        // A bare world is used because Station's constructor stores the opening flag as 1 itself.
        // The values are stored before the spawner exists, so they are in place when it starts.
        engine::World world;
        world.store().SetInt(PrefsConstants::GAME_STARTINGANIMATION, opening);
        world.store().SetInt(PrefsConstants::All_Task_Done, 1);
        GameObject* tmpl = world.CreateGameObject("Car");
        tmpl->AddComponent<kits::PathFollower>();
        tmpl->SetActive(false);
        GameObject* ref = world.CreateGameObject("Reference");
        auto* spawner = world.CreateGameObject("Spawner")->AddComponent<SpawnCar>();
        spawner->referenceCar = ref->AddComponent<kits::PathFollower>();
        spawner->car = {tmpl};
        world.StepFrames(1);
        // The flag doubles as the expected count: 0 gives no car, 1 gives one. Finished tasks and
        // no active cars mean the rule itself would allow a spawn in both rounds.
        EXPECT_EQ(spawner->ActiveCrs, opening) << opening;
    }
}

}  // namespace
