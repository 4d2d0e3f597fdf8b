#include <gtest/gtest.h>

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
    struct Case {
        float distance;
        bool keeps;
    } cases[] = {{3.0f, true}, {4.0f, true}, {4.01f, false}, {6.0f, false}};
    for (auto c : cases) {
        Station s;
        s.TakeNozzle();
        ASSERT_TRUE(s.dot->IsPipePick);
        s.player->transform().SetPosition(Vec3(c.distance, 0, 0));
        s.world.StepFrames(1);
        EXPECT_EQ(s.dot->IsPipePick, c.keeps) << c.distance;
        EXPECT_EQ(s.dot->PatrolColider->activeSelf(), !c.keeps) << "pump volume back with the nozzle";
        EXPECT_EQ(s.hud->MeterPannel->activeSelf(), c.keeps);
    }
}

TEST(ChangeDotTest, TakingTheNozzlePutsTheBasketAwayAndTheHoseStaysAfterPuttingBack) {
    Station s;
    s.dot->BasketCheck = true;
    s.dot->Basket->SetActive(true);
    s.dot->BasketHover->SetActive(true);
    s.dot->OnPatrolBtnClick();
    EXPECT_FALSE(s.dot->BasketCheck);
    EXPECT_FALSE(s.dot->Basket->activeSelf());
    EXPECT_FALSE(s.dot->BasketHover->activeSelf());
    EXPECT_FALSE(s.dot->IsPipePick) << "in hand only when it gets there";
    s.world.StepSeconds(0.6f);
    EXPECT_TRUE(s.dot->IsPipePick);
    EXPECT_EQ(s.dot->DisactivePatrolHandle->transform().parent(), s.dot->PipeHandPos.get());
    EXPECT_FALSE(s.dot->PatrolColider->activeSelf());
    EXPECT_FALSE(s.hud->NavigationCanvas->enabled());

    s.dot->onpatrolbackclick();
    s.world.StepSeconds(0.6f);
    EXPECT_TRUE(s.dot->ActicePatrolRope->activeSelf());
    EXPECT_TRUE(s.dot->ActicePatrolColider->activeSelf());
    EXPECT_EQ(s.dot->DisactivePatrolHandle->transform().parent(), s.dot->PetrolPipePos->parent());
    EXPECT_EQ(s.dot->camera.get(), s.dot->PlayerCam.get());
    EXPECT_TRUE(s.hud->NavigationCanvas->enabled());
}

// A put-back pressed while the nozzle still flies to the hand wins: it ends on the pump.
TEST(ChangeDotTest, PutBackDuringThePickUpLeavesTheNozzleOnThePump) {
    Station s;
    s.dot->OnPatrolBtnClick();
    s.world.StepSeconds(0.2f);
    s.dot->onpatrolbackclick();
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
    for (auto c : cases) {
        Station s(c.stock);
        GameObject* car = s.ArriveCar();
        s.director->patrolvalue = s.director->fillingpatrolvalue = 13;
        s.TakeNozzle();
        s.StartFilling(car);
        EXPECT_EQ(s.hud->NoGas->activeSelf(), c.refused) << c.stock;
        EXPECT_EQ(s.dot->CheckTimerFilling, !c.refused);
        if (c.refused) {
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
            EXPECT_FALSE(s.hud->PadCanvas->enabled());
            s.hud->GasOk();
            EXPECT_EQ(engine::Time::timeScale(), 1.0f);
            EXPECT_FALSE(s.Timer(car)->DealDone) << "the car keeps waiting";
            continue;
        }
        s.RunGauge();
        s.world.StepSeconds(1.1f);
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_GAS), 0);
    }
}

// A sale of n units: the gauge shows the band target, the books use n itself, one second after
// the gauge's result.
TEST(ChangeDotTest, SaleOfNUnitsPaysTwoNCoinsAndTakesNFuelOneSecondAfterTheResult) {
    for (int n : {10, 13, 15, 19}) {
        Station s(75, 500);
        GameObject* car = s.ArriveCar();
        s.director->patrolvalue = s.director->fillingpatrolvalue = n;
        s.TakeNozzle();
        s.StartFilling(car);
        EXPECT_TRUE(s.gauge->gameObject().activeSelf()) << "gauge up";
        EXPECT_TRUE(s.Timer(car)->PetrolFiller->activeSelf());
        s.RunGauge();
        EXPECT_EQ(s.gauge->value, n <= 13 ? 13 : (n <= 17 ? 17 : 20));
        s.world.StepSeconds(0.9f);
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_GAS), 75) << n;
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 500);
        s.world.StepSeconds(0.2f);
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_GAS), 75 - n) << n;
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 500 + 2 * n);
        EXPECT_EQ(s.hud->TotalGas->text(), std::to_string(75 - n));
        EXPECT_EQ(s.hud->TotalgasRightNOw, 75 - n);
        EXPECT_EQ(s.hud->TotalCoins, 500 + 2 * n);
        EXPECT_FALSE(s.gauge->gameObject().activeSelf()) << "gauge down";
        EXPECT_TRUE(s.dot->IsPipePick) << "the nozzle stays in hand after a sale";
        // The car drives off 3 s later with its deal done.
        EXPECT_FALSE(s.Timer(car)->DealDone);
        s.world.StepSeconds(3.1f);
        EXPECT_TRUE(s.Timer(car)->DealDone);
        EXPECT_FALSE(car->GetComponent<kits::PathFollower>()->hold);
        EXPECT_FALSE(s.pump->StopCollider->activeSelf());
        EXPECT_EQ(Stored(PrefsConstants::Total_Car_Gas), 1);
    }
}

TEST(ChangeDotTest, SecondFilledCarFinishesTheFirstTask) {
    Station s(75, 500, /*firstTaskDone=*/false);
    for (int served = 1; served <= 2; ++served) {
        GameObject* car = s.ArriveCar(Vec3(3.0f * served, 0, 0));
        if (!s.dot->IsPipePick) s.TakeNozzle();
        s.StartFilling(car);
        s.RunGauge();
        s.world.StepSeconds(1.1f);
        EXPECT_EQ(Stored(PrefsConstants::Total_Car_Gas), served);
        EXPECT_EQ(Stored(PrefsConstants::Patrol_Task), served >= 2 ? 1 : 0) << served;
        EXPECT_EQ(s.dot->IsPipePick, served < 2) << "the nozzle goes back once the task is done";
        s.world.StepSeconds(3.1f);
    }
}

// --- look ray ---------------------------------------------------------------------------------

struct Aim : Station {
    GameObject* trash = nullptr;
    GameObject* terminal = nullptr;
    GameObject* wall = nullptr;

    GameObject* Solid(const std::string& name, const Vec3& at, const std::string& tag, bool interactable) {
        GameObject* g = Obj(name);
        g->tag = tag;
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
        dot->PetrolPump->transform().SetPosition(Vec3(0, 0, 1));
        world.StepFrames(2);
    }
    void Look(float yaw) {
        player->transform().SetEulerAngles(Vec3(0, yaw, 0));
        world.StepFrames(2);
    }
};

TEST(ChangeDotTest, BasketInHandOutlinesTrashAndButtonsStayUpUntilAPlainWall) {
    Aim a;
    a.dot->BasketCheck = true;
    a.Look(0);  // trash
    EXPECT_TRUE(a.dot->GrabButton->activeSelf());
    EXPECT_EQ(a.dot->GrabObject.get(), a.trash);
    EXPECT_TRUE(a.trash->GetComponent<engine::MeshRenderer>()->outline);
    EXPECT_EQ(a.dot->cross->color, engine::Color::Red());
    a.Look(-90);  // terminal, to the right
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
    a.hud->TrashPickTaskImg->SetActive(true);
    a.Look(0);
    a.world.StepFrames(30);
    EXPECT_TRUE(a.dot->BasketText->activeSelf());
    EXPECT_EQ(a.dot->BasketText->GetComponent<engine::Text>()->text(), "Select The Basket");
    EXPECT_TRUE(a.dot->Baskethint->activeSelf());
    EXPECT_FALSE(a.hud->TrashPickTaskImg->activeSelf());
    EXPECT_EQ(engine::tween::Kill(a.dot->Baskethint->transform()), 1)
        << "one pulse, however long the player looks";
}

TEST(ChangeDotTest, OpenSkyAndPlainWallHideDifferentThings) {
    Aim a;
    a.Look(0);  // trash without the basket: the basket message is up
    a.dot->PipeButton->SetActive(true);
    a.Look(180);  // nothing behind the player
    EXPECT_FALSE(a.dot->BasketText->activeSelf());
    EXPECT_TRUE(a.dot->PipeButton->activeSelf()) << "the sky leaves the lever button alone";
    a.Look(0);
    a.Look(90);  // plain wall
    EXPECT_TRUE(a.dot->BasketText->activeSelf()) << "a wall leaves the basket message alone";
    EXPECT_FALSE(a.dot->PipeButton->activeSelf());
}

TEST(ChangeDotTest, FillButtonOnlyForACarWhoseDealIsNotDone) {
    for (bool done : {false, true}) {
        Aim a;
        GameObject* car = a.ArriveCar(Vec3(-1, 0.6f, -3));  // its filler at (0, 1.6, -3), straight ahead
        a.trash->SetActive(false);
        a.Timer(car)->DealDone = done;
        a.TakeNozzle();
        a.Look(0);
        EXPECT_EQ(a.dot->RayCastHitTransform.get(), &car->transform().GetChild(0)->gameObject());
        EXPECT_EQ(a.hud->PatrolFiller->activeSelf(), !done) << done;
    }
}

// --- volumes, parking fee, car wash -----------------------------------------------------------

TEST(ChangeDotTest, PumpVolumeShowsTheNozzleButtonWhileInside) {
    Station s;
    auto* body = s.player->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    s.player->AddComponent<engine::BoxCollider>();
    GameObject* volume = s.Obj("PumpTrigger");
    volume->tag = "Patrol";
    volume->transform().SetPosition(Vec3(10, 0, 0));
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3(3, 3, 3);
    s.world.StepFrames(3);
    EXPECT_FALSE(s.hud->PatrolBtn->activeSelf());
    s.player->transform().SetPosition(Vec3(10, 0, 0));
    s.world.StepFrames(3);
    EXPECT_TRUE(s.hud->PatrolBtn->activeSelf());
    EXPECT_TRUE(s.dot->DisactivePatrolHandle->GetComponent<engine::MeshRenderer>()->outline);
    s.player->transform().SetPosition(Vec3(0, 0, 0));
    s.world.StepFrames(3);
    EXPECT_FALSE(s.hud->PatrolBtn->activeSelf());
    EXPECT_FALSE(s.dot->DisactivePatrolHandle->GetComponent<engine::MeshRenderer>()->outline);
}

TEST(ChangeDotTest, ParkingFeeAddsTenCoinsAndTwoRp) {
    Station s(75, 100);
    s.world.StepFrames(1);
    s.dot->ParkingCar = s.Obj("ParkedCar");
    s.hud->CashCollectBtn->SetActive(true);
    s.dot->CashBtnClick();
    EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), 110);
    EXPECT_EQ(Stored(PrefsConstants::Total_RP), 2);
    EXPECT_FALSE(s.hud->CashCollectBtn->activeSelf());
    EXPECT_TRUE(s.hud->TickImage->activeSelf());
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
    for (auto c : cases) {
        Station s(75, c.coins);
        s.world.StepFrames(1);
        s.dot->UnlockCarWash();
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), c.left) << c.coins;
        EXPECT_EQ(Stored(PrefsConstants::Car_Wash_Unlock), c.bought ? 1 : 0);
        EXPECT_EQ(s.dot->NoCashPannel->activeSelf(), !c.bought);
        EXPECT_EQ(s.dot->CongratulationsPannel->activeSelf(), c.bought);
        s.world.StepSeconds(2.1f);
        EXPECT_FALSE(s.dot->NoCashPannel->activeSelf());
        EXPECT_FALSE(s.dot->CongratulationsPannel->activeSelf());
        s.dot->UnlockCarWash();
        EXPECT_EQ(Stored(PrefsConstants::TOTAL_COINS), c.bought ? c.left : c.coins) << "never charged twice";
    }
}

TEST(ChangeDotTest, NoClosesThePanelAndCancelsThePendingHide) {
    Station s(75, 100);
    s.world.StepFrames(1);
    s.dot->UnlockCarWash();  // too few coins: the message is up for 2 s
    s.dot->CarWashUnlockPannel->SetActive(true);
    s.dot->No();
    EXPECT_FALSE(s.dot->CarWashUnlockPannel->activeSelf());
    s.world.StepSeconds(3);
    EXPECT_TRUE(s.dot->NoCashPannel->activeSelf()) << "stays up until the next HideMsg";
}

TEST(ChangeDotTest, TerminalButtonOpensTheComputerPanel) {
    Station s;
    s.world.StepFrames(1);
    s.dot->OnInteractableButtonClick();
    EXPECT_TRUE(s.hud->ComputerPannel->activeSelf());
    EXPECT_FALSE(s.hud->PadCanvas->enabled());
}

TEST(ChangeDotTest, UnfinishedStayReleasesTheCarWithAPenaltyAndNoLaterFill) {
    Station s;
    Store().SetInt(PrefsConstants::Total_RP, 10);
    GameObject* car = s.ArriveCar();
    s.dot->carstaytimefinish();
    s.world.StepSeconds(3.1f);
    EXPECT_EQ(Stored(PrefsConstants::Total_RP), 7);
    EXPECT_FALSE(car->GetComponent<kits::PathFollower>()->hold);
    EXPECT_FALSE(s.pump->StopCollider->activeSelf());
    EXPECT_TRUE(s.Timer(car)->DealDone) << "a customer who left cannot be filled";
    s.world.StepSeconds(100);
    EXPECT_EQ(Stored(PrefsConstants::Total_RP), 7) << "its timer was stopped";
}

}  // namespace
