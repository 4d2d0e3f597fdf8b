/*
 * Drives ChangeDot through the work of the station: fetching and hanging up the nozzle, selling
 * fuel, the look ray, trigger volumes, purchases, tanker deliveries and trash. The tests build
 * their own Station, Aim or Depot world, call the method behind a button and step simulated time.
 * Results are read from the values stored under PrefsConstants keys, from the hud's copies and
 * texts, and from which objects are active. Many effects are delayed, so checks often sit just
 * before and just after the moment they are due.
 */
#include <gtest/gtest.h>

#include "DepotFixture.h"
#include "StationFixture.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/fuel/ChangeDot.h"

namespace {

using namespace fueltest;
using roadside::ChangeDot;
using roadside::PrefsConstants;

// --- nozzle and filling -----------------------------------------------------------------------

TEST(ChangeDotTest, NozzleGoesBackBeyondFourUnitsFromThePump) {
    // The limit itself still counts as near: 4.0 keeps the nozzle and 4.01 loses it.
    struct Case {
        float distance;
        bool keeps;
    } cases[] = {{3.0f, true}, {4.0f, true}, {4.01f, false}, {6.0f, false}};
    for (auto c : cases) {
        // A new station for each distance, because losing the nozzle changes the pump, the hud and
        // the hand.
        Station s;
        s.TakeNozzle();
        ASSERT_TRUE(s.dot->IsPipePick);
        s.player->transform().SetPosition(Vec3(c.distance, 0, 0));
        // One frame is enough for the verdict, so the distance is checked during the frame update
        // and needs no button.
        s.world.StepFrames(1);
        EXPECT_EQ(s.dot->IsPipePick, c.keeps) << c.distance;
        // The pump volume is the opposite of the nozzle in hand: off while it is carried, on again
        // once it is back. The meter panel follows the nozzle itself.
        EXPECT_EQ(s.dot->PatrolColider->activeSelf(), !c.keeps) << "pump volume back with the nozzle";
        EXPECT_EQ(s.hud->MeterPannel->activeSelf(), c.keeps);
    }
}

TEST(ChangeDotTest, TakingTheNozzlePutsTheBasketAwayAndTheHoseStaysAfterPuttingBack) {
    Station s;
    // The basket is put in hand directly through its flag and its two objects, so the test depends
    // only on what the nozzle button does to them.
    s.dot->BasketCheck = true;
    s.dot->Basket->SetActive(true);
    s.dot->BasketHover->SetActive(true);
    s.dot->OnPatrolBtnClick();
    EXPECT_FALSE(s.dot->BasketCheck);
    EXPECT_FALSE(s.dot->Basket->activeSelf());
    EXPECT_FALSE(s.dot->BasketHover->activeSelf());
    EXPECT_FALSE(s.dot->IsPipePick) << "in hand only when it gets there";
    // The click clears the basket at once, but the nozzle needs time to reach the hand; 0.6 s is
    // enough for the flight to end.
    s.world.StepSeconds(0.6f);
    EXPECT_TRUE(s.dot->IsPipePick);
    // The handle's parent tells where the nozzle is: under PipeHandPos when carried, beside
    // PetrolPipePos when hung up.
    EXPECT_EQ(s.dot->DisactivePatrolHandle->transform().parent(), s.dot->PipeHandPos.get());
    EXPECT_FALSE(s.dot->PatrolColider->activeSelf());
    EXPECT_FALSE(s.hud->NavigationCanvas->enabled());

    s.dot->onpatrolbackclick();
    s.world.StepSeconds(0.6f);
    EXPECT_TRUE(s.dot->ActicePatrolRope->activeSelf());
    EXPECT_TRUE(s.dot->ActicePatrolColider->activeSelf());
    EXPECT_EQ(s.dot->DisactivePatrolHandle->transform().parent(), s.dot->PetrolPipePos->parent());
    // Hanging up must also give the view back; a camera left on another object would make later
    // look rays start from the wrong place.
    EXPECT_EQ(s.dot->camera.get(), s.dot->PlayerCam.get());
    EXPECT_TRUE(s.hud->NavigationCanvas->enabled());
}

// A put-back pressed while the nozzle still flies to the hand wins: it ends on the pump.
TEST(ChangeDotTest, PutBackDuringThePickUpLeavesTheNozzleOnThePump) {
    Station s;
    s.dot->OnPatrolBtnClick();
    // After 0.2 s the nozzle is still on its way, since the flag is raised only on arrival.
    s.world.StepSeconds(0.2f);
    s.dot->onpatrolbackclick();
    // Long enough for both flights to end, so a pick-up that still completed after the put-back
    // would show here as a raised flag or the wrong parent.
    s.world.StepSeconds(1.0f);
    EXPECT_FALSE(s.dot->IsPipePick);
    EXPECT_EQ(s.dot->DisactivePatrolHandle->transform().parent(), s.dot->PetrolPipePos->parent());
    EXPECT_TRUE(s.dot->PatrolColider->activeSelf());
}

TEST(ChangeDotTest, FillingIsRefusedWhenTheStockCannotCoverTheAmount) {
    struct Case {
        int stock;
        bool refused;
    } cases[] = {{12, true}, {13, false}};
    // The sale is for 13 units: a stock of 12 is one short and refused, while 13 is just enough
    // and ends at 0.
    for (auto c : cases) {
        Station s(c.stock);
        GameObject* car = s.ArriveCar();
        // Both amounts are set to the same number, so the stock check and the booking work with a
        // known size.
        s.director->patrolvalue = s.director->fillingpatrolvalue = 13;
        s.TakeNozzle();
        s.StartFilling(car);
        EXPECT_EQ(s.hud->NoGas->activeSelf(), c.refused) << c.stock;
        EXPECT_EQ(s.dot->CheckTimerFilling, !c.refused);
        if (c.refused) {
            // A refusal stops the game clock and hides the pad until GasOk is pressed, which has
            // to set the scale back to 1 or nothing timed would run again.
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
            EXPECT_FALSE(s.hud->PadCanvas->enabled());
            s.hud->GasOk();
            EXPECT_EQ(engine::Time::timeScale(), 1.0f);
            EXPECT_FALSE(s.Timer(car)->DealDone) << "the car keeps waiting";
            continue;
        }
        s.RunGauge();
        // Just past the one-second delay between the gauge's result and the booking.
        s.world.StepSeconds(1.1f);
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_GAS), 0);
    }
}

// A sale of n units: the gauge shows the band target, the books use n itself, one second after
// the gauge's result.
TEST(ChangeDotTest, SaleOfNUnitsPaysTwoNCoinsAndTakesNFuelOneSecondAfterTheResult) {
    // The amounts cover all three gauge bands, with 13 sitting on the upper edge of the first.
    for (int n : {10, 13, 15, 19}) {
        Station s(75, 500);
        GameObject* car = s.ArriveCar();
        s.director->patrolvalue = s.director->fillingpatrolvalue = n;
        s.TakeNozzle();
        s.StartFilling(car);
        EXPECT_TRUE(s.gauge->gameObject().activeSelf()) << "gauge up";
        EXPECT_TRUE(s.Timer(car)->PetrolFiller->activeSelf());
        s.RunGauge();
        // Up to 13 the gauge stops at 13, up to 17 at 17, and above that at 20. A sale of 15
        // therefore shows 17 but books 15 units and 30 coins, leaving 60 fuel and 530 coins.
        EXPECT_EQ(s.gauge->value, n <= 13 ? 13 : (n <= 17 ? 17 : 20));
        // Still inside the one-second delay, so stock and coins must be untouched; the 0.2 s below
        // crosses it.
        s.world.StepSeconds(0.9f);
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_GAS), 75) << n;
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 500);
        s.world.StepSeconds(0.2f);
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_GAS), 75 - n) << n;
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 500 + 2 * n);
        EXPECT_EQ(s.hud->TotalGas->text(), std::to_string(75 - n));
        // The hud keeps its own numbers beside the stored ones, and a booking has to update both
        // or the display drifts from the save.
        EXPECT_EQ(s.hud->TotalgasRightNOw, 75 - n);
        EXPECT_EQ(s.hud->TotalCoins, 500 + 2 * n);
        EXPECT_FALSE(s.gauge->gameObject().activeSelf()) << "gauge down";
        EXPECT_TRUE(s.dot->IsPipePick) << "the nozzle stays in hand after a sale";
        // The car drives off 3 s later with its deal done.
        EXPECT_FALSE(s.Timer(car)->DealDone);
        // Release of the car is a second delay counted from the booking: it opens the path, lowers
        // the stop collider and marks the deal as done.
        s.world.StepSeconds(3.1f);
        EXPECT_TRUE(s.Timer(car)->DealDone);
        EXPECT_FALSE(car->GetComponent<kits::PathFollower>()->hold);
        EXPECT_FALSE(s.pump->StopCollider->activeSelf());
        EXPECT_EQ(Stored(PrefsConstants::Total_Car_Gas), 1);
    }
}

TEST(ChangeDotTest, SecondFilledCarFinishesTheFirstTask) {
    // The first task must be open here, otherwise the second sale would have nothing to finish.
    Station s(75, 500, /*firstTaskDone=*/false);
    for (int served = 1; served <= 2; ++served) {
        // The cars get different places, x = 3 and x = 6, so the second does not arrive on top of
        // the first.
        GameObject* car = s.ArriveCar(Vec3(3.0f * served, 0, 0));
        // The nozzle stays in hand after the first sale, so it is fetched only for the first car.
        if (!s.dot->IsPipePick) s.TakeNozzle();
        s.StartFilling(car);
        s.RunGauge();
        s.world.StepSeconds(1.1f);
        EXPECT_EQ(Stored(PrefsConstants::Total_Car_Gas), served);
        // The first sale leaves the task at 0 and the second sets it to 1, which is also what
        // sends the nozzle back.
        EXPECT_EQ(Stored(PrefsConstants::Patrol_Task), served >= 2 ? 1 : 0) << served;
        EXPECT_EQ(s.dot->IsPipePick, served < 2) << "the nozzle goes back once the task is done";
        // Lets the served car be released before the next one arrives.
        s.world.StepSeconds(3.1f);
    }
}

// Hanging up (the button, or walking off) while the gauge is up closes the gauge with the nozzle.
TEST(ChangeDotTest, HangingUpBeforeTheResultSellsNothingAndTheCustomerCanBeFilledAgain) {
    // The cases differ in how far the gauge has come and in how the nozzle is lost, yet all must
    // end in the same state.
    struct Case {
        const char* name;
        float afterFilling;  // seconds after the filling button: the gauge coming or up
        bool walkAway;
    };
    for (const Case& c : {Case{"button, gauge up", 0.5f, false}, Case{"button, gauge coming", 0.1f, false},
                          Case{"walking off, gauge up", 0.5f, true}}) {
        SCOPED_TRACE(c.name);
        Station s(75, 500);
        GameObject* car = s.ArriveCar();
        s.director->patrolvalue = s.director->fillingpatrolvalue = 15;
        s.TakeNozzle();
        // Sets the target the look ray would have found: the car's first child, which is the
        // filler point the button works on.
        s.dot->RayCastHitTransform = &car->transform().GetChild(0)->gameObject();
        s.dot->OnPatrolFillerBtnClick();
        s.world.StepSeconds(c.afterFilling);
        // Only a gauge that is already up can be held down; the half second of filling leaves it
        // part full, so there is progress to throw away.
        if (c.afterFilling > 0.4f) {
            s.gauge->manageFillFuel(true);
            s.world.StepFrames(30);  // part of the way
        }
        // Taken before the hang-up, to show later that the waiting time runs down again from here
        // and was not reset to a full wait.
        const float waitingBefore = s.Timer(car)->time;
        if (c.walkAway) {
            // Six units is beyond the four-unit limit, so one frame is enough to take the nozzle
            // away.
            s.player->transform().SetPosition(Vec3(0, 0, 6));
            s.world.StepFrames(1);
        } else {
            s.dot->onpatrolbackclick();
        }
        // Longer than the one-second booking delay, so a sale left pending by the hang-up would
        // have reached the books by now.
        s.world.StepSeconds(2);
        EXPECT_FALSE(s.gauge->gameObject().activeSelf()) << "the gauge closed with the nozzle";
        EXPECT_FALSE(s.gauge->isFillingFuel);
        EXPECT_FALSE(s.dot->ActivePatrolHandleCamera->activeSelf()) << "no nozzle model left in hand";
        // Filling uses its own handle camera; closing the gauge has to turn the player's camera
        // back on.
        EXPECT_TRUE(s.playerCam->GetComponent<engine::Camera>()->enabled());
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_GAS), 75) << "nothing booked";
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 500);
        EXPECT_EQ(Stored(PrefsConstants::Total_Car_Gas), 0);
        EXPECT_FALSE(s.Timer(car)->DealDone);
        EXPECT_FALSE(s.dot->CheckTimerFilling);
        // The customer's patience runs on from where it stood.
        EXPECT_LT(s.Timer(car)->time, waitingBefore);
        EXPECT_TRUE(s.Timer(car)->Canvas->activeSelf());
        EXPECT_TRUE(car->transform().GetChild(0)->gameObject().activeSelf()) << "filler target back";

        // The same customer is then filled and paid as usual.
        s.player->transform().SetPosition(Vec3(0, 0, 0));
        // The player is back within reach; this lets any nozzle movement settle before it is taken
        // again.
        s.world.StepSeconds(0.6f);
        s.TakeNozzle();
        s.StartFilling(car);
        EXPECT_TRUE(s.gauge->gameObject().activeSelf());
        // The second attempt starts from zero, not from the part already filled before the
        // hang-up.
        EXPECT_EQ(s.gauge->fillvalue, 0);
        s.RunGauge();
        s.world.StepSeconds(1.1f);
        // Exactly one sale of 15: 75 - 15 = 60 fuel and 500 + 2 * 15 = 530 coins. A leftover from
        // the abandoned attempt would make these numbers differ.
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_GAS), 60);
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 530);
    }
}

TEST(ChangeDotTest, LeftAloneAfterAnAbandonedFillingTheCustomerStillLeaves) {
    Station s(75, 500);
    GameObject* car = s.ArriveCar();
    s.TakeNozzle();
    s.StartFilling(car);
    s.dot->onpatrolbackclick();
    // Read after the hang-up, so the comparison below covers only what leaving costs.
    const int rp = Stored(PrefsConstants::Total_RP);
    // The five seconds over the default wait cover the release of the car after the patience has
    // run out.
    s.world.StepSeconds(roadside::CarTimer::DefaultWait + 5);
    EXPECT_TRUE(s.Timer(car)->DealDone) << "the customer gave up and drove off";
    // Giving up costs three points but never goes below zero, so a player with 2 points ends at 0.
    EXPECT_EQ(Stored(PrefsConstants::Total_RP), std::max(0, rp - 3));
    EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 500);
}

TEST(ChangeDotTest, HangingUpAfterTheResultBooksTheSaleOnceAtOnce) {
    for (bool firstTask : {false, true}) {
        SCOPED_TRACE(firstTask ? "second car of the first task" : "later sale");
        Station s(75, 500, /*firstTaskDone=*/!firstTask);
        // One car already counted makes this sale the second, the one that finishes the first
        // task.
        if (firstTask) Store().SetInt(PrefsConstants::Total_Car_Gas, 1);
        GameObject* car = s.ArriveCar();
        s.director->patrolvalue = s.director->fillingpatrolvalue = 12;
        s.TakeNozzle();
        s.StartFilling(car);
        s.RunGauge();
        // The result has to be in before the hang-up; without it the same button abandons the
        // filling and sells nothing.
        ASSERT_TRUE(s.gauge->fillcomplete);
        // Falls within the one-second delay, when the sale is decided but not yet booked.
        s.world.StepSeconds(0.3f);
        s.dot->onpatrolbackclick();
        // No time is stepped after the button: the pending sale of 12 is booked in the call
        // itself, giving 75 - 12 = 63 and 500 + 24 = 524.
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_GAS), 63) << "booked at the hang-up";
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 524);
        EXPECT_FALSE(s.gauge->gameObject().activeSelf());
        EXPECT_FALSE(s.dot->IsPipePick);
        // Runs past the moment the delayed booking was due, so a second booking would raise the
        // coins to 548.
        s.world.StepSeconds(2);
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 524) << "and only once";
        EXPECT_EQ(Stored(PrefsConstants::Total_Car_Gas), firstTask ? 2 : 1);
        if (firstTask) {
            EXPECT_EQ(Stored(PrefsConstants::Patrol_Task), 1) << "the first task still ends";
        }
        // Four seconds after the hang-up in all, enough for the three-second release that follows
        // a booking.
        s.world.StepSeconds(2);
        EXPECT_TRUE(s.Timer(car)->DealDone) << "the car is released as after any sale";
    }
}

// --- look ray ---------------------------------------------------------------------------------

struct Aim : Station {
    // Targets for the look ray, one straight ahead and one on each side, so turning the player
    // picks exactly one of them.
    GameObject* trash = nullptr;
    GameObject* terminal = nullptr;
    GameObject* wall = nullptr;

    // Gives the object what the ray code needs to react: a collider to hit, a tag to tell the
    // kinds apart and a renderer to carry the outline.
    GameObject* Solid(const std::string& name, const Vec3& at, const std::string& tag, bool interactable) {
        GameObject* g = Obj(name);
        g->tag = tag;
        // Layer 0 makes it a plain obstacle: the ray still hits it, but it counts as nothing to
        // use.
        g->layer = interactable ? engine::Layers::NameToLayer("Interactable") : 0;
        g->transform().SetPosition(at);
        g->AddComponent<engine::BoxCollider>();
        g->AddComponent<engine::MeshRenderer>();
        return g;
    }
    Aim() {
        // The player at the origin looking along -Z; the things to look at stand around it.
        trash = Solid("Trash", Vec3(0, 1.6f, -3), "pickable", true);
        terminal = Solid("Terminal", Vec3(3, 1.6f, 0), "Computer", true);
        wall = Solid("Wall", Vec3(-3, 1.6f, 0), "Untagged", false);
        // One unit from the player, well inside the four-unit limit, so a nozzle taken in this
        // world stays in hand.
        dot->PetrolPump->transform().SetPosition(Vec3(0, 0, 1));
        world.StepFrames(2);
    }
    // Turns the player on the spot. Yaw 0 faces the trash along -Z, -90 the terminal on +X, 90 the
    // wall on -X and 180 open space.
    void Look(float yaw) {
        player->transform().SetEulerAngles(Vec3(0, yaw, 0));
        world.StepFrames(2);
    }
};

TEST(ChangeDotTest, BasketInHandOutlinesTrashAndButtonsStayUpUntilAPlainWall) {
    Aim a;
    // With the flag set, trash can be grabbed; without it the same look only asks for the basket.
    a.dot->BasketCheck = true;
    a.Look(0);  // trash
    EXPECT_TRUE(a.dot->GrabButton->activeSelf());
    EXPECT_EQ(a.dot->GrabObject.get(), a.trash);
    EXPECT_TRUE(a.trash->GetComponent<engine::MeshRenderer>()->outline);
    EXPECT_EQ(a.dot->cross->color, engine::Color::Red());
    a.Look(-90);  // terminal, to the right
    // Moving from one usable thing to another does not clear the first one's button; only the
    // plain wall below takes both down and resets the outline and the cross.
    EXPECT_TRUE(a.dot->GrabButton->activeSelf()) << "still up while aiming at another interactable";
    EXPECT_TRUE(a.dot->InteractableButon->activeSelf());
    a.Look(90);  // plain wall, to the left
    EXPECT_FALSE(a.dot->GrabButton->activeSelf());
    EXPECT_FALSE(a.dot->InteractableButon->activeSelf());
    EXPECT_FALSE(a.trash->GetComponent<engine::MeshRenderer>()->outline) << "normal material again";
    EXPECT_EQ(a.dot->cross->color, engine::Color::White());
}

TEST(ChangeDotTest, TrashWithoutTheBasketAsksForItOnce) {
    Aim a;
    // Raised by hand so that its disappearance can be seen: the basket message replaces the task
    // picture.
    a.hud->TrashPickTaskImg->SetActive(true);
    a.Look(0);
    // Half a second of steady looking gives a message started anew on each frame the chance to
    // pile up pulses.
    a.world.StepFrames(30);
    EXPECT_TRUE(a.dot->BasketText->activeSelf());
    EXPECT_EQ(a.dot->BasketText->GetComponent<engine::Text>()->text(), "Select The Basket");
    EXPECT_TRUE(a.dot->Baskethint->activeSelf());
    EXPECT_FALSE(a.hud->TrashPickTaskImg->activeSelf());
    // Kill returns how many tweens it stopped on the hint, so 1 proves that a single pulse was
    // started over all those frames.
    EXPECT_EQ(engine::tween::Kill(a.dot->Baskethint->transform()), 1)
        << "one pulse, however long the player looks";
}

TEST(ChangeDotTest, OpenSkyAndPlainWallHideDifferentThings) {
    Aim a;
    a.Look(0);  // trash without the basket: the basket message is up
    // Shown by hand, since nothing in this scene raises the lever button; the test is about who
    // takes it down.
    a.dot->PipeButton->SetActive(true);
    a.Look(180);  // nothing behind the player
    EXPECT_FALSE(a.dot->BasketText->activeSelf());
    EXPECT_TRUE(a.dot->PipeButton->activeSelf()) << "the sky leaves the lever button alone";
    // Brings the basket message up again, so the wall is tried with both things visible as the sky
    // was.
    a.Look(0);
    a.Look(90);  // plain wall
    EXPECT_TRUE(a.dot->BasketText->activeSelf()) << "a wall leaves the basket message alone";
    EXPECT_FALSE(a.dot->PipeButton->activeSelf());
}

TEST(ChangeDotTest, FillButtonOnlyForACarWhoseDealIsNotDone) {
    for (bool done : {false, true}) {
        Aim a;
        GameObject* car = a.ArriveCar(Vec3(-1, 0.6f, -3));  // its filler at (0, 1.6, -3), straight ahead
        // The trash stands at the same point as the filler and would stop the ray before it.
        a.trash->SetActive(false);
        a.Timer(car)->DealDone = done;
        a.TakeNozzle();
        a.Look(0);
        // The target is recorded whether or not the deal is done; only the button depends on
        // DealDone.
        EXPECT_EQ(a.dot->RayCastHitTransform.get(), &car->transform().GetChild(0)->gameObject());
        EXPECT_EQ(a.hud->PatrolFiller->activeSelf(), !done) << done;
    }
}

// --- volumes, parking fee, car wash -----------------------------------------------------------

TEST(ChangeDotTest, PumpVolumeShowsTheNozzleButtonWhileInside) {
    Station s;
    auto* body = s.player->AddComponent<engine::Rigidbody>();
    // Kinematic, so gravity does not pull the player away and only SetPosition moves it in and out
    // of the volume.
    body->isKinematic = true;
    s.player->AddComponent<engine::BoxCollider>();
    GameObject* volume = s.Obj("PumpTrigger");
    volume->tag = "Patrol";
    volume->transform().SetPosition(Vec3(10, 0, 0));
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Centred on x = 10, the volume spans 8.5 to 11.5 on that axis, which leaves the player at the
    // origin clearly outside.
    box->size = Vec3(3, 3, 3);
    s.world.StepFrames(3);
    EXPECT_FALSE(s.hud->PatrolBtn->activeSelf());
    s.player->transform().SetPosition(Vec3(10, 0, 0));
    s.world.StepFrames(3);
    EXPECT_TRUE(s.hud->PatrolBtn->activeSelf());
    // Button and outline are switched together on entering and on leaving, so neither can stay
    // behind alone.
    EXPECT_TRUE(s.dot->DisactivePatrolHandle->GetComponent<engine::MeshRenderer>()->outline);
    s.player->transform().SetPosition(Vec3(0, 0, 0));
    s.world.StepFrames(3);
    EXPECT_FALSE(s.hud->PatrolBtn->activeSelf());
    EXPECT_FALSE(s.dot->DisactivePatrolHandle->GetComponent<engine::MeshRenderer>()->outline);
}

TEST(ChangeDotTest, ParkingFeeAddsTenCoinsAndTwoRp) {
    Station s(75, 100);
    s.world.StepFrames(1);
    // The fee is tied to this car: while it is set a click pays 10 coins and 2 points, and without
    // it a click pays nothing.
    s.dot->ParkingCar = s.Obj("ParkedCar");
    s.hud->CashCollectBtn->SetActive(true);
    s.dot->CashBtnClick();
    EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 110);
    EXPECT_EQ(Stored(PrefsConstants::Total_RP), 2);
    EXPECT_FALSE(s.hud->CashCollectBtn->activeSelf());
    EXPECT_TRUE(s.hud->TickImage->activeSelf());
    // The tick hides itself one second after the payment.
    s.world.StepSeconds(1.1f);
    EXPECT_FALSE(s.hud->TickImage->activeSelf());

    s.dot->ParkingCar = nullptr;  // the player left the cash volume
    s.dot->CashBtnClick();
    EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 110) << "no car, no fee";
}

TEST(ChangeDotTest, CarWashNeedsMoreThanTwoHundredCoinsAndIsBoughtOnce) {
    struct Case {
        int coins;
        bool bought;
        int left;
    } cases[] = {{200, false, 200}, {201, true, 1}, {500, true, 300}};
    // The price is 200, but the balance must be above it: 200 is refused, 201 buys and leaves 1,
    // 500 leaves 300.
    for (auto c : cases) {
        Station s(75, c.coins);
        s.world.StepFrames(1);
        s.dot->UnlockCarWash();
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), c.left) << c.coins;
        EXPECT_EQ(Stored(PrefsConstants::Car_Wash_Unlock), c.bought ? 1 : 0);
        EXPECT_EQ(s.dot->NoCashPannel->activeSelf(), !c.bought);
        EXPECT_EQ(s.dot->CongratulationsPannel->activeSelf(), c.bought);
        // Either message, refusal or congratulation, hides itself after two seconds.
        s.world.StepSeconds(2.1f);
        EXPECT_FALSE(s.dot->NoCashPannel->activeSelf());
        EXPECT_FALSE(s.dot->CongratulationsPannel->activeSelf());
        // The row with 500 coins matters most here: its remaining 300 would pay again, so only the
        // stored unlock prevents a second charge.
        s.dot->UnlockCarWash();
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), c.bought ? c.left : c.coins) << "never charged twice";
    }
}

TEST(ChangeDotTest, NoClosesThePanelAndCancelsThePendingHide) {
    Station s(75, 100);
    s.world.StepFrames(1);
    s.dot->UnlockCarWash();  // too few coins: the message is up for 2 s
    s.dot->CarWashUnlockPannel->SetActive(true);
    // Closing the panel also cancels the timed hide that the refusal started.
    s.dot->No();
    EXPECT_FALSE(s.dot->CarWashUnlockPannel->activeSelf());
    // Past the two seconds after which the refusal message would otherwise have hidden.
    s.world.StepSeconds(3);
    EXPECT_TRUE(s.dot->NoCashPannel->activeSelf()) << "stays up until the next HideMsg";
}

TEST(ChangeDotTest, TerminalButtonOpensTheComputerPanel) {
    Station s;
    s.world.StepFrames(1);
    s.dot->OnInteractableButtonClick();
    EXPECT_TRUE(s.hud->ComputerPannel->activeSelf());
    // The pad is hidden while the terminal is open, so the walking controls do not lie over its
    // panel.
    EXPECT_FALSE(s.hud->PadCanvas->enabled());
}

TEST(ChangeDotTest, UnfinishedStayReleasesTheCarWithAPenaltyAndNoLaterFill) {
    Station s;
    // A balance well above the penalty shows the full loss of three: 10 becomes 7 and the floor at
    // zero plays no part.
    Store().SetInt(PrefsConstants::Total_RP, 10);
    GameObject* car = s.ArriveCar();
    // Calls the end of the stay directly, without waiting for the car's own timer to get there.
    s.dot->carstaytimefinish();
    s.world.StepSeconds(3.1f);
    EXPECT_EQ(Stored(PrefsConstants::Total_RP), 7);
    EXPECT_FALSE(car->GetComponent<kits::PathFollower>()->hold);
    EXPECT_FALSE(s.pump->StopCollider->activeSelf());
    EXPECT_TRUE(s.Timer(car)->DealDone) << "a customer who left cannot be filled";
    // If the car's timer were still running, its end in this time would take another three points
    // and leave 4.
    s.world.StepSeconds(100);
    EXPECT_EQ(Stored(PrefsConstants::Total_RP), 7) << "its timer was stopped";
}

// --- fuel orders and the tanker ---------------------------------------------------------------

// Each size is tested against the coins when ordered and charged only when the fuel is in.
TEST(ChangeDotTest, OrderSizesAreChargedAtDelivery) {
    struct Case {
        int index, coins, price, fuel;
    } cases[] = {{0, 100, 100, 50}, {1, 200, 200, 100}, {2, 300, 300, 150}, {0, 450, 100, 50}};
    // The first three rows hold exactly the price and end at 0, so equality is enough to order.
    // The last has 450 and shows that 100 is taken, not the whole balance.
    for (auto c : cases) {
        Depot d(c.coins);
        d.Order(c.index);
        EXPECT_TRUE(d.dot->GasOrder->activeSelf()) << c.index;
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), c.coins) << "nothing is paid when ordering";
        d.ArriveAndWaitForTheLever();
        d.dot->OnPipeBtnClick();
        // Just past the fifteen seconds from lever to booking.
        d.world.StepSeconds(15.1f);
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), c.coins - c.price) << c.index;
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_GAS), 75 + c.fuel) << c.index;
        // The delivery has to reach each display of stock and coins, in play, in the main menu and
        // at the terminal, as well as the stored values.
        EXPECT_EQ(d.hud->TotalgasRightNOw, 75 + c.fuel);
        EXPECT_EQ(d.hud->TotalGas->text(), std::to_string(75 + c.fuel));
        EXPECT_EQ(d.hud->TotalGasMainMenu->text(), std::to_string(75 + c.fuel));
        EXPECT_EQ(d.hud->TotalCoins, c.coins - c.price);
        EXPECT_EQ(d.hud->ComputerCash->text(), std::to_string(c.coins - c.price));
        EXPECT_EQ(Stored(PrefsConstants::Total_Gas_Orders), 1);
    }
}

TEST(ChangeDotTest, TooFewCoinsShowNoCashWithTheGameStopped) {
    struct Case {
        int index, coins;
        bool refused;
    } cases[] = {{0, 99, true}, {0, 100, false}, {1, 199, true}, {2, 299, true}, {2, 300, false}};
    // One coin below the price is refused and the exact price accepted, as with 99 and 100 for the
    // smallest order.
    for (auto c : cases) {
        Depot d(c.coins);
        d.dot->currentorder = 1 - c.index / 2;  // something else before
        d.Order(c.index);
        EXPECT_EQ(d.dot->currentorder, c.index) << "taken also when refused";
        EXPECT_EQ(d.hud->NoCash->activeSelf(), c.refused) << c.coins;
        EXPECT_EQ(engine::Time::timeScale(), c.refused ? 0.0f : 1.0f);
        EXPECT_EQ(d.dot->GasOrder->activeSelf(), !c.refused);
        // After a refusal the order button stays usable, since no tanker is out that it would have
        // to wait for.
        EXPECT_EQ(d.hud->PatrolOrder->interactable, c.refused) << "blocked while the tanker is out";
        EXPECT_EQ(d.hud->ComputerPannel->activeSelf(), c.refused) << "the terminal closes on an order";
        EXPECT_EQ(d.hud->PadCanvas->enabled(), !c.refused);
        // The rest concerns refusals: they leave the clock stopped and the terminal open until the
        // message is confirmed.
        if (!c.refused) continue;
        d.world.StepSeconds(30);
        EXPECT_FALSE(d.dot->TruckColider->activeSelf()) << "no tanker set off";
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), c.coins);
        // Confirming restarts the clock and closes the terminal with the message.
        d.hud->CashOk();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(d.hud->ComputerPannel->activeSelf());
    }
}

TEST(ChangeDotTest, StopVolumesComeUpTwentySecondsAfterTheOrder) {
    Depot d;
    d.Order(0);
    // A tenth of a second before the volumes are due; the next step passes the mark by as much.
    d.world.StepSeconds(19.9f);
    EXPECT_FALSE(d.dot->TruckColider->activeSelf());
    d.world.StepSeconds(0.2f);
    EXPECT_TRUE(d.dot->TruckColider->activeSelf());
    EXPECT_TRUE(d.dot->TruckColider2->activeSelf());
}

// Lever on 5 s, progress 5 s, pause 2 s, lever back 3 s: booked 15 s after the press.
TEST(ChangeDotTest, DeliveryRunsFifteenSecondsFromTheLever) {
    Depot d;
    d.Order(0);
    // Lets the twenty-second delay pass first, so the stop volumes are up when the tanker arrives
    // and their removal can be checked at the end.
    d.world.StepSeconds(20.1f);
    d.ArriveAndWaitForTheLever();
    EXPECT_EQ(d.TextOf(d.dot->PatrolText), "Turn On Petrol Lever");
    // Shown by hand, as the look ray would do it; the press below is what takes the lever out of
    // reach.
    d.dot->PipeButton->SetActive(true);
    d.dot->OnPipeBtnClick();
    EXPECT_FALSE(d.dot->PipeHandle->GetComponent<engine::MeshCollider>()->enabled()) << "cannot be aimed at";
    EXPECT_FALSE(d.dot->PipeGlow->activeSelf());

    // Expected state at a time counted from the press. The rows lie on both sides of the changes
    // at 5, 10 and 15 s.
    struct Step {
        float at;
        const char* text;
        bool progress, tick, booked;
    } steps[] = {{4.9f, "Turn On Petrol Lever", false, false, false},
                 {5.1f, "Filling Patrol!", true, false, false},
                 {9.9f, "Filling Patrol!", true, false, false},
                 {10.1f, "Filling Complete!", true, true, false},
                 {14.9f, "Filling Complete!", true, true, false},
                 {15.1f, "Filling Complete!", false, false, true}};
    // Time already stepped. Each pass advances only by the difference, so going from 4.9 to 5.1
    // steps 0.2 s.
    float t = 0;
    for (auto s : steps) {
        d.world.StepSeconds(s.at - t);
        t = s.at;
        EXPECT_EQ(d.TextOf(d.dot->PatrolText), s.text) << s.at;
        EXPECT_EQ(d.dot->PatrolFillObject->activeSelf(), s.progress) << s.at;
        EXPECT_EQ(d.dot->PatrolFillTick->activeSelf(), s.tick) << s.at;
        EXPECT_EQ(Stored(PrefsConstants::Total_Gas_Orders), s.booked ? 1 : 0) << s.at;
    }
    // The lever has to return fully, or the next delivery would start from a turned handle.
    EXPECT_NEAR(d.dot->PipeHandle->transform().localEulerAngles().y, 0, 0.01f) << "lever back";
    EXPECT_TRUE(d.dot->PipeGlow->activeSelf());
    EXPECT_TRUE(d.dot->GasOrderFinish->activeSelf());
    EXPECT_TRUE(d.dot->PipeHandle->GetComponent<engine::MeshCollider>()->enabled());
    EXPECT_FALSE(d.dot->Pipe->activeSelf());
    EXPECT_FALSE(d.dot->PatrolObject->activeSelf());
    EXPECT_FALSE(d.dot->PatrolText->activeSelf());
    EXPECT_FALSE(d.dot->TruckColider->activeSelf()) << "the tanker drives on";
    EXPECT_FALSE(d.dot->TruckColider2->activeSelf());
    // The bar is emptied slightly after the booking, so it is read only after another moment.
    d.world.StepSeconds(0.2f);
    EXPECT_EQ(d.dot->PatrolFillBar->GetComponent<engine::Image>()->fillAmount, 0.0f);
}

// The lever's button can stay up while the player looks at the sky: pressing it again, or
// before the lever is there, must not deliver a second time.
TEST(ChangeDotTest, TheLeverDeliversOncePerStop) {
    Depot d(500);
    d.Order(1);
    // Arrives without the wait for the lever, which is what makes the next press too early.
    d.Arrive();
    d.dot->OnPipeBtnClick();  // the lever is not up yet
    d.world.StepSeconds(4.1f);
    // Still waiting at the station: the early press neither started the delivery nor used it up.
    EXPECT_EQ(d.dot->tankerState, roadside::TankerState::AtStation);
    d.dot->OnPipeBtnClick();
    d.world.StepSeconds(1);
    d.dot->OnPipeBtnClick();
    d.dot->FillingComplete();  // an early completion asked for by name books nothing extra
    // Longer than a whole delivery, so a second one started by the extra press would have been
    // booked by now.
    d.world.StepSeconds(20);
    d.dot->OnPipeBtnClick();
    d.world.StepSeconds(20);
    EXPECT_EQ(Stored(PrefsConstants::Total_Gas_Orders), 1);
    // One order of the middle size: 500 - 200 = 300 coins and 75 + 100 = 175 fuel. A second
    // delivery would leave 100 coins and 275 fuel.
    EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 300);
    EXPECT_EQ(Stored(PrefsConstants::TOTAL_GAS), 175);
}

// While the tanker is out a second order changes nothing, not even the size being delivered.
TEST(ChangeDotTest, AnOrderWhileTheTankerIsOutIsIgnored) {
    Depot d(150);
    d.Order(0);
    // The largest size costs 300 and only 150 coins are there, so an order that got as far as the
    // coin check would raise the no-cash message. Its absence shows the call is dropped before
    // that.
    d.dot->OnGasOrderBtnClick(2);
    EXPECT_EQ(d.dot->currentorder, 0);
    EXPECT_FALSE(d.hud->NoCash->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    d.ArriveAndWaitForTheLever();
    d.dot->OnPipeBtnClick();
    d.world.StepSeconds(15.1f);
    // The small order went through unchanged: 150 - 100 = 50 coins and 75 + 50 = 125 fuel.
    EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 50);
    EXPECT_EQ(Stored(PrefsConstants::TOTAL_GAS), 125);
}

TEST(ChangeDotTest, FirstDeliveryFinishesTheFuelOrderTaskAndShowsTheShopTask) {
    // Trash task done and fuel order open, so the chain starts at the step that asks for an order.
    Depot d(500, {{"TrashTask", 1}, {"Gas_Order", 0}});
    ASSERT_TRUE(d.hud->GasOrderTaskImg->activeSelf()) << "the chain asks for an order";
    d.Order(0);
    EXPECT_FALSE(d.hud->GasOrderTaskImg->activeSelf());
    EXPECT_FALSE(d.hud->GasOrderHandImg->activeSelf());
    EXPECT_TRUE(d.hud->GasOrderWait->activeSelf());
    EXPECT_TRUE(d.dot->ShowTruckDistance);
    // The arrival swaps one prompt for the next: the waiting picture and the distance go, the
    // lever task and the arrival text come.
    d.Arrive();
    EXPECT_FALSE(d.dot->ShowTruckDistance) << "the readout stops at the arrival";
    EXPECT_FALSE(d.hud->GasOrderWait->activeSelf());
    EXPECT_TRUE(d.hud->OPenGasLiverTaskImg->activeSelf());
    EXPECT_EQ(d.TextOf(d.dot->PatrolText), "Petrol Arrived");
    // The lever comes up about four seconds after the arrival, and a press before that is ignored.
    d.world.StepSeconds(4.1f);
    d.dot->OnPipeBtnClick();
    EXPECT_FALSE(d.hud->OPenGasLiverTaskImg->activeSelf());
    EXPECT_FALSE(d.hud->ShopUnlockTaskImg->activeSelf());
    d.world.StepSeconds(15.1f);
    EXPECT_EQ(Stored(PrefsConstants::Gas_Order), 1);
    EXPECT_TRUE(d.hud->ShopUnlockTaskImg->activeSelf()) << "next task: buy the shop";
    // The banner grows from nothing, so a scale above zero means that its animation has begun.
    EXPECT_GT(d.tasks->TaskCompleteImg->transform().localScale().x, 0.0f) << "task banner up";

    // The next delivery only counts.
    d.endPoint->OnTriggerEnter(*d.truckBody);
    // The end of the route was reported by hand with the tanker's body; ordering opens seven
    // seconds later, and the next order depends on it.
    d.world.StepSeconds(7.1f);
    // Cleared by hand, so if the second delivery asked the chain again the picture would come
    // back.
    d.hud->ShopUnlockTaskImg->SetActive(false);
    d.Order(0);
    EXPECT_FALSE(d.hud->GasOrderWait->activeSelf());
    EXPECT_FALSE(d.dot->ShowTruckDistance);
    d.ArriveAndWaitForTheLever();
    EXPECT_FALSE(d.hud->OPenGasLiverTaskImg->activeSelf());
    d.dot->OnPipeBtnClick();
    d.world.StepSeconds(15.1f);
    EXPECT_EQ(Stored(PrefsConstants::Total_Gas_Orders), 2);
    EXPECT_EQ(Stored(PrefsConstants::Gas_Order), 1);
    EXPECT_FALSE(d.hud->ShopUnlockTaskImg->activeSelf()) << "the chain is not asked again";
    // Two small orders paid: 500 - 2 * 100 = 300.
    EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 300);
}

// The whole trip on the road: held at the station by its stop volumes, hidden on the way out,
// and the terminal open again 7 s after the end of the route; the next order sends it again.
TEST(ChangeDotTest, TheTankerDrivesInStopsAndLeavesAndOrderingOpensSevenSecondsAfterTheEnd) {
    Depot d(1000);
    d.Drive();
    // Steps one frame at a time until the condition holds or the limit in simulated seconds is
    // used up. The final call of done() makes a timeout return false, so the ASSERT around it
    // fails instead of the loop running on.
    auto stepUntil = [&d](auto done, float limit) {
        for (float t = 0; t < limit && !done(); t += 1.0f / 60) d.world.StepFrames(1);
        return done();
    };
    for (int trip = 1; trip <= 2; ++trip) {
        d.Order(0);
        ASSERT_TRUE(d.truck->activeInHierarchy()) << trip;
        // On the second trip this also shows that the tanker was taken back to the start and does
        // not set off from where it was hidden.
        EXPECT_LT(d.truck->transform().position().x, -150.0f) << "from the start of the route";
        ASSERT_TRUE(stepUntil([&] { return d.dot->tankerState == roadside::TankerState::AtStation; }, 60))
            << trip;
        EXPECT_TRUE(d.dot->PatrolObject->activeSelf());
        d.world.StepSeconds(5);
        // Remembered to show that the tanker does not creep forward during the delivery.
        float heldAt = d.truck->transform().position().x;
        EXPECT_LT(heldAt, 10.0f) << "held in front of its stop objects";
        EXPECT_TRUE(d.dot->Pipe->activeSelf());
        d.dot->OnPipeBtnClick();
        d.world.StepSeconds(15.1f);
        EXPECT_EQ(Stored(PrefsConstants::Total_Gas_Orders), trip);
        EXPECT_NEAR(d.truck->transform().position().x, heldAt, 0.2f) << "stays for the delivery";

        ASSERT_TRUE(stepUntil([&] { return d.exitPoint->CurrentCar.get() == d.truck; }, 30));
        ASSERT_TRUE(stepUntil([&] { return d.dot->tankerState == roadside::TankerState::Finishing; }, 10));
        // Past the four seconds to hiding but short of the seven to reopening, so the tanker is
        // gone while ordering is still closed.
        d.world.StepSeconds(4.1f);
        EXPECT_FALSE(d.truck->activeSelf()) << "hidden 4 s after the way-out volume";
        EXPECT_FALSE(d.hud->PatrolOrder->interactable);
        // This order has to be dropped: the coins stay at 1000 - 100 * trip, 900 after the first
        // trip.
        d.Order(0);
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 1000 - 100 * trip) << "no order before the 7 s";
        EXPECT_TRUE(d.dot->GasOrder->activeSelf());
        // 4.1 s and 3.0 s make 7.1 s since the end of the route, just past the reopening.
        d.world.StepSeconds(3.0f);
        EXPECT_TRUE(d.hud->PatrolOrder->interactable);
        EXPECT_FALSE(d.dot->GasOrder->activeSelf());
        // Forgets this trip's tanker. Otherwise the wait for the exit volume on the second trip
        // would be over at once, before the tanker had left.
        d.exitPoint->CurrentCar = nullptr;
    }
}

// --- trash collection -------------------------------------------------------------------------

TEST(ChangeDotTest, BasketButtonTakesAndPutsAwayTheBasketKeepingItsPieces) {
    Depot d;
    auto pieces = d.PlaceLitter();
    // The hints are raised by hand, so the button has something to clear when the basket is taken.
    d.dot->BasketText->SetActive(true);
    d.dot->BasketObject->SetActive(true);
    d.dot->Baskethint->SetActive(true);
    d.dot->OnBasketButtonClick();
    EXPECT_TRUE(d.dot->BasketCheck);
    EXPECT_TRUE(d.dot->Basket->activeSelf());
    EXPECT_TRUE(d.dot->BasketHover->activeSelf());
    EXPECT_FALSE(d.dot->Baskethint->activeSelf());
    EXPECT_FALSE(d.dot->BasketText->activeSelf());
    EXPECT_FALSE(d.dot->BasketObject->activeSelf());
    d.Collect({pieces[0]});
    EXPECT_EQ(d.dot->trashPickLength, 1);

    // The same button works as a switch; this second press puts the basket away but leaves the
    // count at 1.
    d.dot->OnBasketButtonClick();
    EXPECT_FALSE(d.dot->BasketCheck);
    EXPECT_FALSE(d.dot->Basket->activeSelf());
    EXPECT_FALSE(d.dot->BasketHover->activeSelf());
    d.dot->GrabObject = &pieces[1]->gameObject();
    d.dot->OnGrabObjectButtonClick();  // its button outlived the basket
    // Time for a piece to fly into the basket, had the grab been accepted.
    d.world.StepSeconds(0.5f);
    EXPECT_EQ(d.dot->trashPickLength, 1) << "kept, and nothing goes into a basket put away";
    // Continues the old count: one piece kept plus this one makes two.
    d.Collect({pieces[1]});
    EXPECT_EQ(d.dot->trashPickLength, 2);
}

TEST(ChangeDotTest, AFullBasketThrownIntoTheBinPaysTenCoins) {
    Depot d(40);
    // Starts dirty, so that the throw can be seen setting it back to 0.
    Store().SetInt(PrefsConstants::GAME_DUST, 1);
    EXPECT_FALSE(d.BinOpen()) << "closed while the basket is empty";
    // Collecting the whole set fills the basket, and that is what opens and marks the bin.
    d.Collect(d.PlaceLitter());
    EXPECT_TRUE(d.BinOpen());
    EXPECT_TRUE(d.BinMarked());
    d.hud->ThrowBtn->SetActive(true);
    // Pays and empties in a single call: 40 + 10 = 50 coins, and the piece count returns to 0 so
    // the bin closes again.
    d.dot->OnThrownBtnClick();
    EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 50);
    EXPECT_EQ(d.hud->TotalCoins, 50);
    EXPECT_EQ(d.hud->GamePlayCash->text(), "50");
    EXPECT_EQ(Stored(PrefsConstants::Total_Trash_Thrown_In_Dustbin), 1);
    EXPECT_EQ(Stored(PrefsConstants::GAME_DUST), 0);
    EXPECT_EQ(d.dot->trashPickLength, 0);
    EXPECT_FALSE(d.dot->trashObject->activeSelf());
    EXPECT_FALSE(d.hud->ThrowBtn->activeSelf());
    EXPECT_FALSE(d.BinOpen());
    EXPECT_FALSE(d.BinMarked());

    // An empty basket pays nothing, whatever button is still up.
    d.dot->OnThrownBtnClick();
    // Payment depends on the contents and not on the button, so pressing again changes neither the
    // coins nor the throw count.
    EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 50);
    EXPECT_EQ(Stored(PrefsConstants::Total_Trash_Thrown_In_Dustbin), 1);
}

TEST(ChangeDotTest, FirstThrowFinishesTheTrashTaskAndShowsTheFuelOrderTask) {
    // Both tasks open: the chain begins with the trash and must not mention fuel until the first
    // throw.
    Depot d(500, {{"TrashTask", 0}, {"Gas_Order", 0}});
    ASSERT_TRUE(d.director->Trash1Parent) << "the chain placed litter";
    // The chain has put its own litter out, so the pieces are gathered from under its parent
    // instead of being placed by the test.
    std::vector<roadside::PicableScript*> pieces;
    for (GameObject* g : d.director->Trash1Parent->ChildObjects())
        pieces.push_back(g->GetComponent<roadside::PicableScript>());
    d.Collect(pieces);
    // With the basket full the prompt changes to throwing, while the fuel order still waits for
    // the throw itself.
    EXPECT_TRUE(d.hud->TrashThrowTaskImg->activeSelf());
    EXPECT_FALSE(d.hud->GasOrderTaskImg->activeSelf());
    d.dot->OnThrownBtnClick();
    EXPECT_EQ(Stored(PrefsConstants::Trash_Task), 1);
    EXPECT_FALSE(d.hud->TrashThrowTaskImg->activeSelf());
    EXPECT_TRUE(d.hud->GasOrderTaskImg->activeSelf()) << "next task: order fuel";
    EXPECT_TRUE(d.hud->GasOrderHandImg->activeSelf());
    EXPECT_TRUE(d.tasks->GasOrderButton->interactable);
    // Gives the banner's growing animation time to leave zero.
    d.world.StepSeconds(0.3f);
    EXPECT_GT(d.tasks->TaskCompleteImg->transform().localScale().x, 0.0f) << "task banner up";

    // A later throw pays the same and leaves the chain alone.
    d.hud->GasOrderTaskImg->SetActive(false);
    // A second set of litter for a throw after the task is done; the fuel prompt was cleared by
    // hand, so its return would be noticed.
    d.Collect(d.PlaceLitter());
    d.dot->OnThrownBtnClick();
    EXPECT_FALSE(d.hud->GasOrderTaskImg->activeSelf());
    EXPECT_EQ(Stored(PrefsConstants::Total_Trash_Thrown_In_Dustbin), 2);
    // Two throws at ten coins each: 500 + 20 = 520.
    EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 520);
}

// One more bag shows in the bin per throw; the fourth throw shows the first again.
TEST(ChangeDotTest, BagsInTheBinCycleThroughTheFirstThree) {
    Depot d;
    // For each throw, the bag it shows and the counter it leaves behind. After bag 2 the counter
    // wraps to 0, so the fourth throw repeats the first.
    struct Throw {
        int bag;
        int next;
    } throws[] = {{0, 1}, {1, 2}, {2, 0}, {0, 1}};
    for (auto t : throws) {
        // Hides the bags before each throw, so only the one switched on by this throw is seen
        // below.
        for (auto& bag : d.dot->EmptyTrash) bag->SetActive(false);
        d.Collect(d.PlaceLitter());
        d.dot->OnThrownBtnClick();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(d.dot->EmptyTrash[i]->activeSelf(), i == t.bag) << t.bag;
        EXPECT_EQ(d.dot->TrashCounter, t.next);
    }
}

}  // namespace
