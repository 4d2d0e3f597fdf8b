/*
 * Checks how a customer gets out of a parked car and back in through PlayerInOut. The ParkedCar
 * fixture builds a small world with the driver seated, and the tests set flags, call outing() or
 * Go(), then step frames. Control passes between two components on the driver: PlayerInOut while
 * seated or gliding, the walking logic while out. The tests read who is in charge from the enabled
 * flags, the capsule's trigger flag, the driver's own Rigidbody and the car's kinematic flag, so
 * those have to change together.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/business/PlayerAgentHandler.h"
#include "game/characters/PlayerInOut.h"
#include "game/shell/ByName.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using roadside::ByName;
using roadside::PlayerInOut;

// Returned as the base Component, so the tests switch the walking logic through SetEnabled and
// reach its timeup field by name.
engine::Component* AddWalkingCustomer(GameObject* go) {
    return go->AddComponent<roadside::PlayerAgentHandler>();
}

// A parked customer's car with its driver seated and the walking logic switched off.
struct ParkedCar {
    engine::World world;
    GameObject* car = nullptr;
    GameObject* driver = nullptr;
    engine::Rigidbody* carBody = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    PlayerInOut* io = nullptr;
    engine::Component* walker = nullptr;

    // Without a walker the pointer stays null, so the table test touches it only behind its
    // k.walker check.
    explicit ParkedCar(bool withWalker = true) {
        // Somewhere for the walking customer to head for, far off.
        GameObject* bench = world.CreateGameObject("Bench");
        bench->tag = "Bench";
        bench->transform().SetPosition(Vec3(30, 0, 0));
        car = world.CreateGameObject("ParkingCar");
        carBody = car->AddComponent<engine::Rigidbody>();
        // Kinematic also means "not released": the tests see the car let go when this flag turns
        // false.
        carBody->isKinematic = true;
        carBody->useGravity = false;
        GameObject* door = world.CreateGameObject("DoorLeft", &car->transform());
        GameObject* seat = world.CreateGameObject("SitPoint", &car->transform());
        seat->transform().SetLocalPosition(Vec3(-0.4f, 0.2f, 0));
        GameObject* outside = world.CreateGameObject("CarOuterTransform", &car->transform());
        outside->transform().SetLocalPosition(Vec3(-1.6f, 0, 0));

        driver = world.CreateGameObject("Customer", &car->transform());
        // Starting on the seat puts the driver about 1.22 units from the outside point: 1.2 across
        // and 0.2 down.
        driver->transform().SetPosition(seat->transform().position());
        capsule = driver->AddComponent<engine::CapsuleCollider>();
        capsule->isTrigger = true;
        io = driver->AddComponent<PlayerInOut>();
        io->Door = door;
        io->DoorLeft = door;
        io->Rotate = Vec3(0, -70, 0);
        io->sitPoint = &seat->transform();
        io->CarOuterTransform = &outside->transform();
        io->Car = car;
        if (withWalker) {
            walker = AddWalkingCustomer(driver);
            // Switched off before the first frame below, so the walking logic takes no step while
            // the driver is seated.
            walker->SetEnabled(false);
        }
        world.StepFrames(1);
    }

    bool timeup() const { return ByName::GetBool(walker, "timeup"); }
    void SetTimeup(bool v) { ByName::SetBool(walker, "timeup", v); }
    engine::Rigidbody* OwnBody() const { return driver->GetComponent<engine::Rigidbody>(); }
    float ToOutside() const {
        return glm::distance(driver->transform().position(), io->CarOuterTransform->position());
    }
    // Converts seconds to frames at 60 per second; the added half rounds to the nearest frame, so
    // 0.5 s gives 30 and not 29 after a float error.
    void Seconds(float s) { world.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Parked, out of the car and handed over; the fixture has no ground, so the body it was
    // given floats where a real one would stand.
    void GetOut() {
        // outing() does nothing unless this flag is set first.
        io->checkothercar = true;
        Seconds(2.5f);
        io->outing();
        // PlayerInOut disabling itself marks the end of the hand-over; the cap of 120 frames keeps
        // a failed glide from looping forever.
        for (int i = 0; i < 120 && io->enabled(); ++i) world.StepFrames(1);
        if (auto* body = OwnBody()) body->useGravity = false;
    }
};

TEST(PlayerInOutTest, GoReleasesTheCarOnlyOnceTheCustomerIsDone) {
    struct Case {
        const char* name;
        bool walker;
        bool timeup;
        bool released;
    };
    // Release needs both a walking component and its timeup flag; either one missing leaves the
    // car held.
    const Case cases[] = {
        {"no walking logic", false, false, false},
        {"customer still out", true, false, false},
        {"customer back and done", true, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ParkedCar p(k.walker);
        // Out of the car, as the hand-over leaves it.
        p.io->SetEnabled(false);
        if (k.walker) {
            p.SetTimeup(k.timeup);
            p.walker->SetEnabled(true);
        }
        // A body of his own and a solid capsule are the state of a customer on foot, which a
        // release has to undo.
        p.driver->AddComponent<engine::Rigidbody>()->useGravity = false;
        p.capsule->isTrigger = false;
        p.io->Go();
        p.world.StepFrames(1);
        EXPECT_EQ(p.carBody->isKinematic, !k.released);
        EXPECT_EQ(p.capsule->isTrigger, k.released);
        EXPECT_EQ(p.OwnBody() == nullptr, k.released);
        EXPECT_EQ(p.io->enabled(), k.released);
        if (k.walker) {
            // False for both walker rows: it was never set in the second, and the release cleared
            // it in the third.
            EXPECT_FALSE(p.timeup());
            EXPECT_EQ(p.walker->enabled(), !k.released);
        }
    }
}

TEST(PlayerInOutTest, OutingGlidesToTheDoorAndHandsOverToTheWalkingLogic) {
    ParkedCar p;
    p.io->checkothercar = true;  // the parking point, two seconds after the car parked
    p.Seconds(0.5f);
    const float start = p.ToOutside();
    p.io->outing();  // the get-out clip
    EXPECT_TRUE(p.io->checkopendoor);

    // A pause holds the glide.
    p.world.time().SetScale(0);
    // Frames still step here but scaled time stands still, so a glide counted in frames would move
    // and fail the next check.
    p.Seconds(1.0f);
    EXPECT_NEAR(p.ToOutside(), start, 1e-5f);
    p.world.time().SetScale(1);

    int frames = 0;
    while (p.io->enabled() && frames < 120) {
        p.world.StepFrames(1);
        ++frames;
    }
    // One frame of slack either way allows for the frame in which the glide starts or ends.
    EXPECT_NEAR(frames, 30, 1);  // 0.5 s
    EXPECT_LT(p.ToOutside(), 1e-3f);
    EXPECT_FALSE(p.capsule->isTrigger);
    EXPECT_NE(p.OwnBody(), nullptr);
    EXPECT_TRUE(p.walker->enabled());
}

TEST(PlayerInOutTest, OutingWithoutAParkingRequestDoesNothing) {
    ParkedCar p;
    p.io->outing();
    p.Seconds(1.0f);
    EXPECT_FALSE(p.io->checkopendoor);
    EXPECT_TRUE(p.io->enabled());
    EXPECT_FALSE(p.walker->enabled());
    EXPECT_EQ(p.OwnBody(), nullptr);
}

TEST(PlayerInOutTest, BackAtTheCarTheCustomerIsSeatedAndTheCarGoesThreeSecondsLater) {
    ParkedCar p;
    p.GetOut();
    ASSERT_FALSE(p.io->enabled());
    p.Seconds(1.0f);  // served quickly: well within the 3 s the seated driver kept renewing
    // Walked off and back: what the walking logic does at the car.
    p.walker->SetEnabled(false);
    p.SetTimeup(true);
    p.capsule->isTrigger = true;
    p.io->SetEnabled(true);
    p.io->checkothercar = false;

    // Getting in is spread over frames: the first raises checkopendoor, the second clears it, and
    // by the third the driver's own body is gone.
    p.world.StepFrames(1);  // get-in begins
    EXPECT_FALSE(p.io->checkupdate);
    EXPECT_TRUE(p.io->checkopendoor);
    p.world.StepFrames(1);  // seat mode
    EXPECT_FALSE(p.io->checkopendoor);
    p.world.StepFrames(1);
    EXPECT_EQ(p.OwnBody(), nullptr);

    // With the three frames above this makes 2.95 s, just short of the release; the 0.2 s further
    // down carries it past 3 s.
    p.Seconds(2.9f);
    EXPECT_TRUE(p.carBody->isKinematic);
    EXPECT_TRUE(p.timeup());
    p.Seconds(0.2f);
    EXPECT_FALSE(p.carBody->isKinematic);
    EXPECT_FALSE(p.timeup());
    EXPECT_LT(glm::distance(p.driver->transform().position(), p.io->sitPoint->position()), 1e-4f);

    // The later calls of the renewed Go find nothing to do.
    p.carBody->isKinematic = true;
    // The car was made kinematic again by hand, so a second release within these four seconds
    // would show as a cleared flag.
    p.Seconds(4.0f);
    EXPECT_TRUE(p.carBody->isKinematic);
}

}  // namespace
