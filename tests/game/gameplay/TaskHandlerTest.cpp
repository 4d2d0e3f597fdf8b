/*
 * Drives the task chain (fuel, trash, fuel order, shop, restaurant) from stored progress flags and
 * checks which hints, buttons, panels and charges follow. A test builds a Chain with chosen flags,
 * runs one frame so the components start, then calls the task handler directly or lets seconds
 * pass. Results are read back from the UI objects, the store, the spawner's car count and the time
 * scale. Progress lives in the store, so a case can begin anywhere in the chain without playing
 * the earlier tasks. The order is fixed: store the flags, build the components, step a frame, then
 * act.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/fuel/ChangeDot.h"
#include "game/gameplay/TaskHandler.h"
#include "tests/game/gameplay/HudFixture.h"

namespace {

using roadside::TaskHandler;
using roadside::testing::HudFixture;

// The world is declared before the fixture because the fixture is built on it; members are
// initialised in declaration order. The raw pointers are handed out by the fixture's builders, and
// nothing here deletes them.
struct Chain {
    engine::World world;
    HudFixture hud{world};
    roadside::UIManager* ui = nullptr;
    roadside::SpawnCar* spawner = nullptr;
    roadside::GamePlayHandler* director = nullptr;
    TaskHandler* tasks = nullptr;

    explicit Chain(const HudFixture::Values& stored) {
        // A returning player unless the case says otherwise.
        hud.Stored({{"FirstTimeUse", 1}, {"FirsAnimation", 1}, {"TotalCoins", 500}});
        // Written second so that a case's values replace the defaults: {"TotalCoins", 150} leaves
        // 150 coins, not 500, while FirstTimeUse stays 1 unless the case names it. Both writes
        // come before the components are built, so their start-up sees the final values.
        hud.Stored(stored);
        ui = hud.BuildUIManager();
        spawner = hud.BuildSpawner();
        director = hud.BuildDirector();
        tasks = hud.BuildTaskHandler();
    }

    // Reads the component's enabled flag, not whether its object is active, so a marker that is
    // switched off on an active object counts as off.
    bool MarkerOn() const {
        return tasks->ComputerNavigation->GetComponent<kits::NavigationMarker>()->enabled();
    }
    bool Interactable(engine::GameObject* go) const {
        return go->GetComponent<engine::Button>()->interactable;
    }
    // Takes the badge to be the first child of the shop button. Putting another child in front of
    // it would make the badge checks read the wrong object.
    bool LockBadge() const { return tasks->ShopBtn->transform().GetChild(0)->gameObject().activeSelf(); }
    // The hints a player can see, in chain order.
    std::string Hints() const {
        // Names are joined with single spaces, so fuel and trash together would give "fuel trash".
        // Comparing with one word therefore also proves that the other four hints are off, and an
        // empty string proves that none is showing.
        std::string out;
        auto add = [&out](bool on, const char* name) {
            if (on) out += (out.empty() ? "" : " ") + std::string(name);
        };
        add(ui->PatrolPipePickTask->activeSelf(), "fuel");
        // The trash image counts only while the director still has its first trash group; the null
        // test also keeps the hint out when that reference is empty.
        add(director->Trash1Parent.get() != nullptr && ui->TrashPickTaskImg->activeSelf(), "trash");
        // From here on a hint needs both its task image and its pointing hand. While a purchase
        // panel is open the hand is hidden, so the hint drops out of the list even if its image is
        // still on.
        add(ui->GasOrderTaskImg->activeSelf() && ui->GasOrderHandImg->activeSelf(), "order");
        add(ui->ShopUnlockTaskImg->activeSelf() && tasks->ShopHandImg->activeSelf(), "shop");
        add(ui->ResturentUnlockTaskImg->activeSelf() && tasks->RestrentHandImg->activeSelf(), "restaurant");
        return out;
    }
};

// The marker has its own column because it does not simply follow the hints: it is off during the
// fuel and trash tasks although a hint shows, and on at the end of the chain although none does.
TEST(TaskHandler, StartShowsTheHintOfTheFirstUnfinishedTask) {
    struct Case {
        const char* name;
        HudFixture::Values stored;
        const char* hints;
        bool marker;
    } cases[] = {
        {"fuel task after the opening was seen", {}, "fuel", false},
        {"restart after the fuel task", {{"PetrolTask", 1}}, "trash", false},
        {"fuel order next", {{"PetrolTask", 1}, {"TrashTask", 1}}, "order", true},
        {"shop next", {{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}}, "shop", true},
        // The shop's sales come on their own; nothing is hinted until the second one.
        {"one shop sale",
         {{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}, {"ShopModeUnlock", 1}, {"ShopDeals", 1}},
         "",
         false},
        {"many shop sales, restaurant not bought",
         {{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}, {"ShopModeUnlock", 1}, {"ShopDeals", 5}},
         "restaurant",
         true},
        {"chain finished",
         {{"PetrolTask", 1},
          {"TrashTask", 1},
          {"Gas_Order", 1},
          {"ShopModeUnlock", 1},
          {"ShopDeals", 3},
          {"ResturentUnlock", 1},
          {"TasksDone", 1}},
         "",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain(c.stored);
        // The components start in this first frame; before it the scene is still as the fixture
        // built it.
        chain.world.StepFrames(1);
        EXPECT_EQ(chain.Hints(), c.hints);
        EXPECT_EQ(chain.MarkerOn(), c.marker);
    }
}

TEST(TaskHandler, ButtonsAndBusinessesAtStartFollowTheFlags) {
    {
        SCOPED_TRACE("shop next");
        Chain chain({{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}});
        chain.world.StepFrames(1);
        // The badge says the shop is not bought yet, not that the button is dead: badge and
        // working button are expected together.
        EXPECT_TRUE(chain.LockBadge());
        EXPECT_TRUE(chain.Interactable(chain.tasks->ShopBtn.get()));
    }
    {
        SCOPED_TRACE("restaurant next");
        Chain chain(
            {{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}, {"ShopModeUnlock", 1}, {"ShopDeals", 2}});
        chain.world.StepFrames(1);
        EXPECT_FALSE(chain.LockBadge());
        // Same pairing for the restaurant: the lock image stays until the purchase, while the
        // button already accepts a click.
        EXPECT_TRUE(chain.tasks->ResturentLockImg->activeSelf());
        EXPECT_TRUE(chain.Interactable(chain.tasks->RestaurantBtn.get()));
    }
    {
        SCOPED_TRACE("chain finished");
        // PetrolTask, TrashTask and Gas_Order are left out on purpose: with TasksDone stored, the
        // fuel order button must work without them.
        Chain chain({{"ShopModeUnlock", 1}, {"ResturentUnlock", 1}, {"TasksDone", 1}});
        chain.world.StepFrames(1);
        EXPECT_TRUE(chain.tasks->GasOrderButton->interactable);
        // RestaurantButton is a different member from the RestaurantBtn checked above. This one
        // must be off once the restaurant is owned.
        EXPECT_FALSE(chain.tasks->RestaurantButton->interactable);
        EXPECT_FALSE(chain.tasks->ResturentLockImg->activeSelf());
        EXPECT_TRUE(chain.tasks->RestaurantItems->activeSelf());
        EXPECT_FALSE(chain.LockBadge());
    }
}

// The terminal's way to the fuel order is locked (as the scene authors it) until the chain
// reaches the fuel order, and stays open from then on: a restart after the first delivery, with
// the shop or the restaurant still to buy, must not lock the player out of ordering fuel.
TEST(TaskHandler, TheFuelOrderButtonOpensWithItsTaskAndStaysOpenAfterIt) {
    // The rows follow the chain in order, so the value flips once, at the fuel-order task, and
    // stays true. The last row again stores no early flags, which covers a finished chain that
    // does not name the fuel order.
    struct Case {
        const char* name;
        HudFixture::Values stored;
        bool open;
    } cases[] = {
        {"fuel task", {}, false},
        {"trash task", {{"PetrolTask", 1}}, false},
        {"fuel-order task", {{"PetrolTask", 1}, {"TrashTask", 1}}, true},
        {"shop next", {{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}}, true},
        {"shop sales",
         {{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}, {"ShopModeUnlock", 1}, {"ShopDeals", 1}},
         true},
        {"restaurant next",
         {{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}, {"ShopModeUnlock", 1}, {"ShopDeals", 2}},
         true},
        {"chain finished", {{"ShopModeUnlock", 1}, {"ResturentUnlock", 1}, {"TasksDone", 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain(c.stored);
        chain.world.StepFrames(1);
        EXPECT_EQ(chain.tasks->GasOrderButton->interactable, c.open);
    }
}

TEST(TaskHandler, FirstRunSendsTheFirstCarAt5sAndShowsTheFuelHintAt33s) {
    // The three zeros undo the returning-player defaults and select the first-run opening.
    Chain chain({{"FirstTimeUse", 0}, {"FirsAnimation", 0}, {"TotalCoins", 0}});
    chain.world.StepFrames(1);
    EXPECT_EQ(chain.Hints(), "");
    chain.hud.Seconds(4.9f);
    EXPECT_EQ(chain.spawner->ActiveCrs, 0);
    chain.hud.Seconds(0.2f);
    EXPECT_EQ(chain.spawner->ActiveCrs, 1);
    // Running total: 4.9 + 0.2 + 27.7 = 32.8 s, just short of the 33 s mark. The next 0.3 s brings
    // it to 33.1 s, so the hint is pinned to a window of 0.3 s.
    chain.hud.Seconds(27.7f);
    EXPECT_EQ(chain.Hints(), "");
    chain.hud.Seconds(0.3f);
    EXPECT_EQ(chain.Hints(), "fuel");
}

TEST(TaskHandler, FuelHintFollowsTheNozzleTakenBeforeItIsDue) {
    // First run: the hint is due 33 s in, after the player is free to walk at 25 s.
    Chain chain({{"FirstTimeUse", 0}, {"FirsAnimation", 0}});
    auto* hub = chain.hud.Object("Player", true)->AddComponent<roadside::ChangeDot>();
    hub->SetEnabled(false);
    chain.world.StepFrames(1);
    // Stored after the first frame, so the start still takes the first-run path while later reads
    // find the opening already seen.
    chain.hud.Stored({{"FirsAnimation", 1}});
    chain.hud.Seconds(30);
    // The nozzle is taken at 30 s, before the hint is due; the next step ends at 33.1 s, just
    // after it. The hint must look at the nozzle when it appears, not when it was scheduled.
    hub->IsPipePick = true;
    chain.hud.Seconds(3.1f);
    EXPECT_FALSE(chain.ui->PatrolPipePickTask->activeSelf());
    EXPECT_TRUE(chain.ui->PatrolFillTaskImg->activeSelf());

    // Nozzle still on the pump: the hint asks for it.
    hub->IsPipePick = false;
    // Cleared by hand, so the last check shows that the update did not raise the fill hint again.
    chain.ui->PatrolFillTaskImg->SetActive(false);
    chain.tasks->UpdateTask();
    EXPECT_TRUE(chain.ui->PatrolPipePickTask->activeSelf());
    EXPECT_FALSE(chain.ui->PatrolFillTaskImg->activeSelf());
}

TEST(TaskHandler, SecondShopSaleShowsTheRestaurantHint) {
    // One stored sale is the quiet stretch of the chain. The second sale is written to the store
    // while the scene runs, so the hint has to appear without a restart.
    Chain chain(
        {{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}, {"ShopModeUnlock", 1}, {"ShopDeals", 1}});
    chain.world.StepFrames(1);
    EXPECT_EQ(chain.Hints(), "");
    // The shop counter books the second sale, then advances the chain.
    chain.hud.store().SetInt("ShopDeals", 2);
    chain.tasks->TaskCompelet();
    chain.tasks->UpdateTask();
    EXPECT_EQ(chain.Hints(), "restaurant");
}

TEST(TaskHandler, TaskBannerGrowsHoldsAndShrinksOverThreeSeconds) {
    Chain chain({{"PetrolTask", 1}, {"TrashTask", 1}});
    chain.world.StepFrames(1);
    // The banner is judged by its scale. Its object stays active after it has shrunk to zero, so
    // activeSelf cannot tell whether the player sees it.
    engine::Transform& banner = chain.tasks->TaskCompleteImg->transform();
    chain.tasks->TaskCompelet();
    // Sampled at 0.25 s (still growing), 0.6 s and 2.1 s (full size) and 3.1 s (gone). The steps
    // add up, so changing one moves the later samples.
    chain.hud.Seconds(0.25f);
    EXPECT_GT(banner.localScale().x, 0.0f);
    EXPECT_LT(banner.localScale().x, 1.0f);
    chain.hud.Seconds(0.35f);
    EXPECT_FLOAT_EQ(banner.localScale().x, 1.0f);
    chain.hud.Seconds(1.5f);
    EXPECT_FLOAT_EQ(banner.localScale().x, 1.0f);
    chain.hud.Seconds(1.0f);
    EXPECT_FLOAT_EQ(banner.localScale().x, 0.0f);
    EXPECT_TRUE(chain.tasks->TaskCompleteImg->activeSelf());
}

// The price is 200, and the rows sit on its edge: 199 is refused with nothing taken, 200 is
// accepted and leaves 0, and 500 leaves 300.
TEST(TaskHandler, PurchasesChargeOnlyWhatThePlayerHas) {
    struct Case {
        int coins;
        bool bought;
        int left;
    } cases[] = {{150, false, 150}, {199, false, 199}, {200, true, 0}, {500, true, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Chain chain({{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}, {"TotalCoins", c.coins}});
        chain.world.StepFrames(1);
        // Opening the offer and paying are separate steps: this call brings up the panel and
        // backdrop, and the coins are checked only by the click that follows.
        chain.tasks->unlockMode(0);
        EXPECT_TRUE(chain.tasks->ShopPurchasePanel->activeSelf());
        EXPECT_TRUE(chain.tasks->blackBg->activeSelf());
        chain.tasks->OnPurchaseClick(0);
        EXPECT_EQ(chain.hud.store().GetInt("TotalCoins"), c.left);
        EXPECT_EQ(chain.hud.store().GetInt("ShopModeUnlock"), c.bought ? 1 : 0);
        EXPECT_FALSE(chain.tasks->ShopPurchasePanel->activeSelf());
        if (c.bought) {
            EXPECT_TRUE(chain.tasks->PurchaseCompletePannel->activeSelf());
            EXPECT_FALSE(chain.LockBadge());
            EXPECT_FALSE(chain.ui->NoCash->activeSelf());
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        } else {
            // Refused like an order the coins do not cover: the notice stops the game and the
            // offer is back where the player found it.
            EXPECT_TRUE(chain.ui->NoCash->activeSelf());
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
            EXPECT_FALSE(chain.tasks->blackBg->activeSelf());
            EXPECT_TRUE(chain.tasks->ShopHandImg->activeSelf());
            EXPECT_TRUE(chain.LockBadge());
            // Closing the notice is what sets the time scale back to 1; until then the game stands
            // still.
            chain.ui->CashOk();
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        }
    }
}

TEST(TaskHandler, ABusinessTheCoinsDoNotCoverHasItsOwnNotice) {
    Chain chain({{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}, {"TotalCoins", 150}});
    engine::GameObject* notice = chain.world.CreateGameObject("NoCoinsNotice");
    notice->SetActive(false);
    // With a notice of its own assigned, the refusal uses that one. The purchase cases above
    // assign none and get the UI manager's NoCash instead.
    chain.tasks->NoCoinsNotice = notice;
    chain.world.StepFrames(1);
    chain.tasks->unlockMode(0);
    chain.tasks->OnPurchaseClick(0);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_FALSE(chain.ui->NoCash->activeSelf()) << "not the fuel order's wording";
    EXPECT_EQ(chain.hud.store().GetInt("TotalCoins"), 150) << "never below what the player has";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    chain.tasks->CloseNoCoinsNotice();
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(TaskHandler, ShopPurchaseBannerThenTaskBannerThenTheBackdropGoes) {
    Chain chain({{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}});
    chain.world.StepFrames(1);
    chain.tasks->unlockMode(0);
    // Kept as a baseline, so the check does not depend on how many cars are already out after the
    // first frame.
    const int carsBefore = chain.spawner->ActiveCrs;
    chain.tasks->OnPurchaseClick(0);
    EXPECT_EQ(chain.spawner->ActiveCrs, carsBefore + 1);  // a customer car is asked for at once
    // At 2.9 s panel and backdrop are both still up, and at 3.2 s both are gone, which puts their
    // end at about three seconds. By 4.2 s the task banner stands at full size.
    chain.hud.Seconds(2.9f);
    EXPECT_TRUE(chain.tasks->PurchaseCompletePannel->activeSelf());
    EXPECT_TRUE(chain.tasks->blackBg->activeSelf());
    chain.hud.Seconds(0.3f);
    EXPECT_FALSE(chain.tasks->PurchaseCompletePannel->activeSelf());
    EXPECT_FALSE(chain.tasks->blackBg->activeSelf());
    chain.hud.Seconds(1.0f);
    EXPECT_FLOAT_EQ(chain.tasks->TaskCompleteImg->transform().localScale().x, 1.0f);
    // The shop sales come next: no hint.
    EXPECT_EQ(chain.Hints(), "");
}

TEST(TaskHandler, RestaurantPurchaseFinishesTheChain) {
    // The restaurant can be bought by two routes, each with its own panel and order number. Both
    // must charge the same 200 (500 to 300) and leave the same state behind.
    for (int order : {1, TaskHandler::RestaurantButtonOrder}) {
        SCOPED_TRACE(order);
        Chain chain(
            {{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}, {"ShopModeUnlock", 1}, {"ShopDeals", 2}});
        chain.world.StepFrames(1);
        if (order == 1) {
            chain.tasks->unlockMode(1);
            EXPECT_TRUE(chain.tasks->RestaurantPurchasePannel->activeSelf());
        } else {
            chain.tasks->OnResutentBtnClick();
            EXPECT_TRUE(chain.tasks->RestrentPurchasePannel->activeSelf());
        }
        chain.tasks->OnPurchaseClick(order);
        EXPECT_EQ(chain.hud.store().GetInt("ResturentUnlock"), 1);
        EXPECT_EQ(chain.hud.store().GetInt("TasksDone"), 1);
        EXPECT_EQ(chain.hud.store().GetInt("TotalCoins"), 300);
        // Both panels are checked whichever was opened, so neither route may leave the other's
        // panel up.
        EXPECT_FALSE(chain.tasks->RestaurantPurchasePannel->activeSelf());
        EXPECT_FALSE(chain.tasks->RestrentPurchasePannel->activeSelf());
        EXPECT_FALSE(chain.tasks->ResturentLockImg->activeSelf());
        EXPECT_FALSE(chain.ui->ResturentUnlockTaskImg->activeSelf());
        EXPECT_TRUE(chain.tasks->RestaurantItems->activeSelf());

        // Bought: neither panel opens again.
        chain.tasks->unlockMode(1);
        chain.tasks->OnResutentBtnClick();
        EXPECT_FALSE(chain.tasks->RestaurantPurchasePannel->activeSelf());
        EXPECT_FALSE(chain.tasks->RestrentPurchasePannel->activeSelf());
    }
}

TEST(TaskHandler, DecliningBringsTheHandBackAndStoresNothing) {
    // The order number doubles as the stored shop flag: 0 offers the shop while it is unsold, and
    // 1 offers the restaurant with the shop already owned. That is why the flag is later compared
    // with the order.
    for (int order : {0, 1}) {
        SCOPED_TRACE(order);
        Chain chain({{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}, {"ShopModeUnlock", order}});
        chain.world.StepFrames(1);
        engine::GameObject* panel =
            order == 0 ? chain.tasks->ShopPurchasePanel.get() : chain.tasks->RestaurantPurchasePannel.get();
        engine::GameObject* hand =
            order == 0 ? chain.tasks->ShopHandImg.get() : chain.tasks->RestrentHandImg.get();
        chain.tasks->unlockMode(order);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE(hand->activeSelf());
        chain.tasks->No(order);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_TRUE(hand->activeSelf());
        EXPECT_FALSE(chain.tasks->blackBg->activeSelf());
        EXPECT_EQ(chain.hud.store().GetInt("TotalCoins"), 500);
        EXPECT_EQ(chain.hud.store().GetInt("ShopModeUnlock"), order);
        EXPECT_EQ(chain.hud.store().GetInt("ResturentUnlock"), 0);
        // The hand keeps pulsing; showing the hint again does not stack a second pulse.
        chain.tasks->UpdateTask();
        chain.tasks->UpdateTask();
        // The count returned by Kill is the number of pulses running on the hand: 0 would mean the
        // pulse was lost, 2 that an update had stacked another.
        EXPECT_EQ(engine::tween::Kill(hand->transform()), 1);
    }
}

TEST(TaskHandler, ABoughtBusinessCannotBeBoughtTwice) {
    Chain chain({{"PetrolTask", 1}, {"TrashTask", 1}, {"Gas_Order", 1}, {"ShopModeUnlock", 1}});
    chain.world.StepFrames(1);
    // Refused when the offer is opened, before any coins are looked at; the backdrop must stay off
    // along with the panel.
    chain.tasks->unlockMode(0);
    EXPECT_FALSE(chain.tasks->ShopPurchasePanel->activeSelf());
    EXPECT_FALSE(chain.tasks->blackBg->activeSelf());
}

}  // namespace

namespace {

TEST(TaskHandler, TankerDistanceIsShownInWholeMetresWhileAsked) {
    Chain chain({{"PetrolTask", 1}, {"TrashTask", 1}});
    // Only the controller's shared state is needed; its own frame work stays off.
    auto* hub = chain.hud.Object("Player", true)->AddComponent<roadside::ChangeDot>();
    hub->SetEnabled(false);
    hub->GasTruck = chain.hud.Object("GasTruck", true);
    hub->TruckColider2 = chain.hud.Object("TruckColider2", true);
    hub->GasTruck->transform().SetPosition({0, 0, 37.9f});
    // Blanked first, so an unwanted write to the readout would be noticed.
    chain.tasks->DistanceText->SetText("");
    chain.world.StepFrames(1);
    EXPECT_EQ(chain.tasks->DistanceText->text(), "");

    hub->ShowTruckDistance = true;
    chain.world.StepFrames(1);
    // The fraction is cut off, not rounded: 37.9 reads 37. The next position is a 3-4-5 triangle,
    // so its distance is exactly 5.
    EXPECT_EQ(chain.tasks->DistanceText->text(), "37m");
    hub->GasTruck->transform().SetPosition({3, 0, 4});
    chain.world.StepFrames(1);
    EXPECT_EQ(chain.tasks->DistanceText->text(), "5m");

    // The tanker has arrived: the readout keeps its last value.
    hub->ShowTruckDistance = false;
    // Moved to where a live readout would no longer say 5m, so the unchanged text proves that
    // updating has stopped.
    hub->GasTruck->transform().SetPosition({0, 0, 0});
    chain.world.StepFrames(1);
    EXPECT_EQ(chain.tasks->DistanceText->text(), "5m");
}

}  // namespace
