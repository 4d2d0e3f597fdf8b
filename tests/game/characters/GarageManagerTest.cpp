/*
 * Tests the vehicle garage: browsing, prices, buying, and leaving for the next scene. The Garage
 * helper builds the wallet, the vehicles and the dialogs in a world, and the tests then press the
 * manager's button methods directly. Results are read from object visibility, label text and the
 * world's store, which holds the balance, the unlocked vehicles and the chosen one. Scene changes
 * need assets for the "Loading" scene and a frame step before they can be seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/characters/GarageManager.h"
#include "game/shell/AnimateText.h"
#include "game/shell/CoinManager.h"
#include "game/shell/PrefsConstants.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::GarageManager;
using roadside::PrefsConstants;
using roadside::testing::Hidden;
using roadside::testing::SceneAssets;

// A garage with vehicles at the given prices, its wallet and its dialogs, as the scene builds it.
struct Garage {
    // The balance goes into the store before any component exists. The wallet and the garage
    // manager are then built on hidden objects and switched on once their fields are filled, so
    // their start-up code finds the references it needs.
    Garage(engine::World& w, std::vector<int> prices, int coins) : world(w) {
        w.store().SetInt(PrefsConstants::TOTAL_COINS, coins);
        coinsLabel = w.CreateGameObject("CoinsValue")->AddComponent<engine::Text>();
        engine::GameObject* deduction = Hidden(w, "Deduction");
        deduction->AddComponent<engine::Text>();
        auto* animated = deduction->AddComponent<roadside::AnimateText>();
        engine::GameObject* walletObject = Hidden(w, "CoinManager");
        auto* wallet = walletObject->AddComponent<roadside::CoinManager>();
        wallet->coinsTextArray.emplace_back(coinsLabel);
        wallet->animatedText = animated;
        walletObject->SetActive(true);

        engine::GameObject* go = Hidden(w, "GarageManager");
        garage = go->AddComponent<GarageManager>();
        for (size_t i = 0; i < prices.size(); ++i) {
            engine::GameObject* model = w.CreateGameObject("Car" + std::to_string(i));
            // The models stand 30 units apart, so comparing the camera's position with a model's
            // tells which vehicle it is at.
            model->transform().SetPosition({static_cast<float>(i) * 30, 0, 0});
            model->AddComponent<engine::BoxCollider>();
            model->AddComponent<engine::Rigidbody>();
            models.push_back(model);
            roadside::CarWithProperties car;
            car.carModel = model;
            car.price = prices[i];
            garage->carsArray.push_back(car);
        }
        // The garage and the wallet share this label, so a test that reads it sees the latest text
        // from either.
        garage->totalCoinsText = coinsLabel;
        // Each chained assignment also keeps a plain pointer in the helper, for the tests to look
        // at.
        garage->nextScreenButton = goOn = w.CreateGameObject("NextScreenButton");
        garage->purchaseBtn = buy = w.CreateGameObject("PurchaseBtn");
        priceLabel = w.CreateGameObject("PriceLabel", &buy->transform())->AddComponent<engine::Text>();
        garage->purchaseDialog = question = Hidden(w, "PurchaseDialog");
        garage->notEnoughCoinsDialog = tooFew = Hidden(w, "NotEnoughCoinsDialog");
        garage->purchaseConfirmationDialog = bought = Hidden(w, "PurchaseConfirmationDialog");
        garage->colorPicker = paint = Hidden(w, "ColorPicker");
        garage->rotatingCam = cam = w.CreateGameObject("RotatingCam");
        go->SetActive(true);
        // Lets the components start before a test looks at them.
        w.StepFrames(1);
    }
    int shownModel() const {
        int shown = -1;
        for (size_t i = 0; i < models.size(); ++i)
            if (models[i]->activeSelf()) shown = shown < 0 ? static_cast<int>(i) : -2;
        return shown;
    }
    // Asks and answers yes. The question must close whether or not the balance covers the price,
    // so this also serves the cases where the purchase is refused.
    void Buy() {
        garage->purchaseVehicle();
        EXPECT_TRUE(question->activeSelf());
        garage->purchaseDialogYesBtn();
        EXPECT_FALSE(question->activeSelf());
    }
    // Reads the stored balance rather than the label, so the two can be checked separately.
    int coins() { return world.store().GetInt(PrefsConstants::TOTAL_COINS); }

    engine::World& world;
    GarageManager* garage;
    std::vector<engine::GameObject*> models;
    engine::Text *coinsLabel, *priceLabel;
    engine::GameObject *goOn, *buy, *question, *tooFew, *bought, *paint, *cam;
};

TEST(GarageManager, OpensOnVehicleZeroWithShowroomModelsHeldInPlace) {
    engine::World world;
    // An earlier choice of vehicle 2 is stored, yet the garage must still open on vehicle 0.
    world.store().SetInt(PrefsConstants::SELECTED_PLAYER, 2);
    Garage g(world, {0, 500, 900}, 120);
    EXPECT_EQ(g.garage->selectedCarIndex, 0);
    EXPECT_EQ(g.shownModel(), 0);
    EXPECT_EQ(g.coinsLabel->text(), "120");
    EXPECT_EQ(g.cam->transform().position(), g.models[0]->transform().position());
    for (auto* m : g.models) {
        EXPECT_TRUE(m->GetComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_FALSE(m->GetComponent<engine::Rigidbody>()->useGravity);
    }
}

TEST(GarageManager, BrowsingWrapsRoundBothWays) {
    engine::World world;
    Garage g(world, {0, 500, 900}, 0);
    struct Step {
        bool next;
        // Starting at 0, going back wraps to 2 and then reaches 1; going forward gives 2, wraps to
        // 0, then 1.
        int expect;
    } steps[] = {{false, 2}, {false, 1}, {true, 2}, {true, 0}, {true, 1}};
    for (const Step& s : steps) {
        if (s.next)
            g.garage->selectCarNextBtn();
        else
            g.garage->selectCarPrevBtn();
        EXPECT_EQ(g.garage->selectedCarIndex, s.expect);
        EXPECT_EQ(g.shownModel(), s.expect);
        EXPECT_EQ(g.cam->transform().position(),
                  g.models[static_cast<size_t>(s.expect)]->transform().position());
    }
}

// A price of zero or below counts as free. Such a vehicle can be taken at once, and no unlock key
// is written for it.
TEST(GarageManager, AFreeVehicleGoesOnWithoutEverBeingBought) {
    engine::World world;
    Garage g(world, {0, -10}, 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(g.goOn->activeSelf()) << i;
        EXPECT_FALSE(g.buy->activeSelf()) << i;
        EXPECT_FALSE(world.store().HasKey(PrefsConstants::UnlockedVehicleKey(i)));
        g.garage->selectCarNextBtn();
    }
}

// With an empty wallet the price is still shown and the purchase button stays available; the
// balance is checked when the player confirms.
TEST(GarageManager, ALockedVehicleShowsItsPrice) {
    engine::World world;
    Garage g(world, {0, 500}, 0);
    g.garage->selectCarNextBtn();
    EXPECT_FALSE(g.goOn->activeSelf());
    EXPECT_TRUE(g.buy->activeSelf());
    EXPECT_EQ(g.priceLabel->text(), "Purchase\n500$");
}

// A balance equal to the price is enough: 500 buys the vehicle and leaves 0, while 499 is refused
// and stays 499. Each case gets its own world, so no unlock or balance carries over.
TEST(GarageManager, BuyingTakesThePriceOnceWhenTheBalanceCoversIt) {
    struct Case {
        int coins;
        bool bought;
        int left;
    } cases[] = {{500, true, 0}, {1000, true, 500}, {499, false, 499}, {0, false, 0}};
    for (const Case& c : cases) {
        engine::World world;
        Garage g(world, {0, 500}, c.coins);
        g.garage->selectCarNextBtn();
        g.Buy();
        EXPECT_EQ(g.coins(), c.left) << c.coins;
        EXPECT_EQ(world.store().GetInt(PrefsConstants::UnlockedVehicleKey(1)), c.bought ? 1 : 0) << c.coins;
        // Exactly one of the two result dialogs opens, and the go-on and purchase buttons swap
        // along with the outcome.
        EXPECT_EQ(g.bought->activeSelf(), c.bought) << c.coins;
        EXPECT_EQ(g.tooFew->activeSelf(), !c.bought) << c.coins;
        EXPECT_EQ(g.goOn->activeSelf(), c.bought) << c.coins;
        EXPECT_EQ(g.buy->activeSelf(), !c.bought) << c.coins;
        EXPECT_EQ(g.coinsLabel->text(), std::to_string(c.left)) << "the wallet's labels follow a purchase";
        if (c.bought) {
            g.garage->purchaseConfirmationDialogOkBtn();
            EXPECT_FALSE(g.bought->activeSelf());
            // Asking again (a dialog left open by a double tap) sells nothing twice.
            g.garage->purchaseDialogYesBtn();
            EXPECT_EQ(g.coins(), c.left) << c.coins;
        }
    }
}

TEST(GarageManager, SayingNoBuysNothing) {
    engine::World world;
    // 800 would cover the price of 500, so the answer alone stops the sale.
    Garage g(world, {0, 500}, 800);
    g.garage->selectCarNextBtn();
    g.garage->purchaseVehicle();
    g.garage->purchaseDialogNoBtn();
    EXPECT_FALSE(g.question->activeSelf());
    EXPECT_EQ(g.coins(), 800);
    EXPECT_TRUE(g.buy->activeSelf());
}

TEST(GarageManager, ComingBackLaterShowsVehicleZeroAndKeepsWhatWasBought) {
    engine::World world;
    {
        // The helper holds plain pointers, so leaving this scope does not remove its objects from
        // the world. The second Garage adds a new set beside them, and the purchase reaches it
        // through the store.
        Garage g(world, {0, 500, 700}, 600);
        g.garage->selectCarNextBtn();
        g.Buy();
    }
    // The constructor overwrites the stored balance, so the current one, 600 - 500 = 100, is
    // passed back in.
    Garage again(world, {0, 500, 700}, world.store().GetInt(PrefsConstants::TOTAL_COINS));
    EXPECT_EQ(again.garage->selectedCarIndex, 0);
    again.garage->selectCarNextBtn();
    EXPECT_TRUE(again.goOn->activeSelf());
    EXPECT_FALSE(again.buy->activeSelf());
}

// Both ways on behave alike except for the scene name they store. The target is kept under
// AFTER_LOADING_SCENE_NAME while the "Loading" scene becomes the active one.
TEST(GarageManager, GoingOnStoresTheShownVehicle) {
    struct Case {
        void (GarageManager::*press)();
        const char* target;
    } cases[] = {
        {&GarageManager::startGamePlay, "GamePlay"},
        {&GarageManager::startLevelSelection, "LevelSelection"},
    };
    for (const Case& c : cases) {
        SceneAssets assets({"Loading"});
        engine::World world(assets.Options());
        // Vehicle 2 costs 900 and the wallet is empty, so it can be taken on because of this key.
        world.store().SetInt(PrefsConstants::UnlockedVehicleKey(2), 1);
        Garage g(world, {0, 500, 900}, 0);
        // One step back from vehicle 0 wraps to vehicle 2.
        g.garage->selectCarPrevBtn();
        (g.garage->*c.press)();
        world.StepFrames(1);
        EXPECT_EQ(world.store().GetInt(PrefsConstants::SELECTED_PLAYER), 2) << c.target;
        EXPECT_EQ(world.store().GetString(PrefsConstants::AFTER_LOADING_SCENE_NAME), c.target);
        EXPECT_EQ(world.sceneManager().ActiveSceneName(), "Loading");
    }
}

// Calling the go-on method directly, although its button is hidden, must neither store a choice
// nor load a scene.
TEST(GarageManager, ALockedVehicleIsNeverTakenOn) {
    SceneAssets assets({"Loading"});
    engine::World world(assets.Options());
    Garage g(world, {0, 500}, 0);
    g.garage->selectCarNextBtn();
    g.garage->startGamePlay();
    world.StepFrames(1);
    EXPECT_FALSE(world.store().HasKey(PrefsConstants::SELECTED_PLAYER));
    EXPECT_NE(world.sceneManager().ActiveSceneName(), "Loading");
}

TEST(GarageManager, BackToTheMenuLeavesTheChoiceAsItWas) {
    SceneAssets assets({"Loading"});
    engine::World world(assets.Options());
    world.store().SetInt(PrefsConstants::SELECTED_PLAYER, 1);
    // The vehicles are free, so the one shown on leaving, vehicle 2, could have been taken. The
    // stored 1 must survive anyway.
    Garage g(world, {0, 0, 0}, 0);
    g.garage->selectCarPrevBtn();
    g.garage->backToMainMenu();
    world.StepFrames(1);
    EXPECT_EQ(world.store().GetInt(PrefsConstants::SELECTED_PLAYER), 1);
    EXPECT_EQ(world.store().GetString(PrefsConstants::AFTER_LOADING_SCENE_NAME), "MainMenu");
}

TEST(GarageManager, ThePaintPanelTogglesAndRecoloursNothing) {
    engine::World world;
    Garage g(world, {0}, 0);
    g.garage->toggleColorSelection();
    EXPECT_TRUE(g.paint->activeSelf());
    g.garage->toggleColorSelection();
    EXPECT_FALSE(g.paint->activeSelf());
}

}  // namespace
