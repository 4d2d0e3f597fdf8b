/*
 * Takes the shop counter through a sale: products are placed, scanned one at a time, and their sum
 * is typed in and submitted for coins and RP. GenerateItems opens the scanning, ScanItemClick must
 * then run to its end once per product, and the last scan swaps the shop panel for the calculator.
 * The product list, the per-item prices and names, and totalsum describe the same goods and have
 * to agree. Most tests fill them by hand to know the total, and the last one lets the shop draw
 * its own.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/business/ItemsiNFO.h"
#include "game/business/ShopItemsHandler.h"
#include "game/shell/PrefsConstants.h"

namespace {

using roadside::ShopItemsHandler;

// A counter with its screens and three products priced 12, 30 and 7 placed on it by hand.
struct Counter {
    engine::World world;
    ShopItemsHandler* shop = nullptr;
    engine::Button* submit = nullptr;

    engine::GameObject* Obj(const char* name, bool active = true) {
        engine::GameObject* o = world.CreateGameObject(name);
        o->SetActive(active);
        return o;
    }
    // Accepts at most three prices, because the names array and the detail lines hold three. An
    // empty list leaves the counter without products, for a test that places its own.
    Counter(std::vector<int> prices) {
        shop = Obj("Shop")->AddComponent<ShopItemsHandler>();
        shop->ScannerPos = &Obj("ScannerPos")->transform();
        shop->ScannerPos2 = &Obj("ScannerPos2")->transform();
        shop->ScannerPos->SetPosition({1, 0, 0});
        shop->ScannerPos2->SetPosition({2, 0, 0});
        // The screens start hidden, so finding one active later proves that the shop opened it.
        shop->ShopCamera = Obj("ShopCamera", false);
        shop->ScanBtn = Obj("ScanBtn", false);
        shop->ScanObject = Obj("ScanObject", false);
        shop->ShopPannel = Obj("ShopPannel", false);
        for (int i = 0; i < 3; ++i) shop->ItemsDetail.push_back(Obj("Line")->AddComponent<engine::Text>());
        shop->ComputerPannel = Obj("ScannerScreen", false);
        shop->ComputerItemText = Obj("ScannerText")->AddComponent<engine::Text>();
        shop->ItemImg = Obj("ScannerImg")->AddComponent<engine::Image>();
        shop->CalculatorPannel = Obj("CalculatorPannel", false);
        shop->inputField = Obj("Typed")->AddComponent<engine::InputField>();
        engine::GameObject* enter = Obj("SubmitButton");
        submit = enter->AddComponent<engine::Button>();
        // Enter starts disabled, so a test can tell that typing enabled it.
        submit->interactable = false;
        shop->SubmitButton = enter;
        shop->TotalText = Obj("TotalText")->AddComponent<engine::Text>();
        shop->ShopCollider = Obj("ShopCollider", false);
        shop->CustomerArriveMsg = Obj("Arrive", false);
        const char* names[] = {"Cola", "Oil", "Chips"};
        shop->ItemPurchase = static_cast<int>(prices.size());
        shop->Products.clear();
        // Fills in by hand what placing would produce. For {12, 30, 7} that is three products,
        // ItemPurchase 3 and totalsum 49.
        for (size_t i = 0; i < prices.size(); ++i) {
            engine::GameObject* p = Obj(names[i]);
            auto* info = p->AddComponent<roadside::ItemsiNFO>();
            info->Item_Name = names[i];
            info->Price = prices[i];
            shop->Products.push_back(p);
            shop->ItemPrice[i] = prices[i];
            shop->ItemName[i] = names[i];
            shop->totalsum += prices[i];
        }
        world.StepFrames(1);
    }
    // Each wait must outlast a scan, which takes up to 3.1 s. A click during a running scan is
    // ignored, so a shorter wait would drop products and the calculator would not open.
    void ScanAll() {
        shop->GenerateItems();
        for (int i = 0; i < shop->ItemPurchase; ++i) {
            shop->ScanItemClick();
            world.StepSeconds(3.1f);
        }
    }
    // Feeds one character per call, as separate key presses do. Characters other than digits are
    // passed on as well.
    void Type(const std::string& digits) {
        for (char c : digits) shop->inputData(std::string(1, c));
    }
    int Stored(const std::string& key) { return world.store().GetInt(key); }
};

TEST(ShopItemsHandlerTest, ScanningOneByOneThenTheSumToWorkOut) {
    Counter c({12, 30, 7});
    c.shop->GenerateItems();
    EXPECT_TRUE(c.shop->ScanBtn->activeSelf());
    c.shop->ScanItemClick();
    EXPECT_FALSE(c.shop->ScanBtn->activeSelf());
    c.shop->ScanItemClick();  // in flight: ignored
    // The scanner screen shows the product about a second in; the line on the list and the count
    // follow by 3.1 s.
    c.world.StepSeconds(1.1f);
    EXPECT_TRUE(c.shop->ScanObject->activeSelf());
    EXPECT_EQ(c.shop->ComputerItemText->text(), "Cola     $12");
    c.world.StepSeconds(2.0f);
    // One, not two: the click made during the scan was neither counted nor queued.
    EXPECT_EQ(c.shop->scanitems, 1);
    EXPECT_EQ(c.shop->ItemsDetail[0]->text(), "Cola     $12");
    EXPECT_EQ(c.shop->ItemsDetail[1]->text(), "");
    EXPECT_TRUE(c.shop->ScanBtn->activeSelf());
    for (int i = 0; i < 2; ++i) {
        c.shop->ScanItemClick();
        c.world.StepSeconds(3.1f);
    }
    EXPECT_TRUE(c.shop->CalculatorPannel->activeSelf());
    EXPECT_FALSE(c.shop->ShopPannel->activeSelf());
    // The prices are shown as a sum to solve, without the result 49.
    EXPECT_EQ(c.shop->TotalText->text(), "12+30+7");
    EXPECT_EQ(c.shop->ItemsDetail[2]->text(), "Chips     $7");
}

TEST(ShopItemsHandlerTest, TwoProductsShowOnePlus) {
    Counter c({12, 30});
    c.ScanAll();
    // The plus stands between prices only, so two products leave no trailing sign.
    EXPECT_EQ(c.shop->TotalText->text(), "12+30");
}

TEST(ShopItemsHandlerTest, OnlyTheExactTotalSells) {
    Counter c({12, 30, 7});
    c.ScanAll();
    // The right answer is 12 + 30 + 7 = 49. The wrong ones are one too low, the right value with a
    // leading zero, the right digits split by a space, and the right digits with one more behind
    // them. The answer therefore has to match as typed text, not just as a number.
    for (const char* wrong : {"48", "049", "4 9", "490"}) {
        SCOPED_TRACE(wrong);
        c.Type(wrong);
        c.shop->submitAns();
        // A wrong answer clears the field but keeps the calculator open, so the next attempt
        // starts from nothing.
        EXPECT_EQ(c.shop->inputField->text(), "");
        EXPECT_TRUE(c.shop->CalculatorPannel->activeSelf());
        EXPECT_EQ(c.Stored(roadside::PrefsConstants::TOTAL_COINS), 0);
        EXPECT_TRUE(c.submit->interactable) << "a wrong answer leaves enter as it was";
    }
    // 4, 9, delete, 9: 49.
    c.Type("49");
    c.shop->removeLastChar();
    c.Type("9");
    EXPECT_EQ(c.shop->inputField->text(), "49");
    c.shop->submitAns();
    EXPECT_FALSE(c.shop->CalculatorPannel->activeSelf());
    // The store started without any totals, so these are the full rewards of one sale.
    EXPECT_EQ(c.Stored(roadside::PrefsConstants::TOTAL_COINS), 10);
    EXPECT_EQ(c.Stored(roadside::PrefsConstants::Total_RP), 5);
    EXPECT_EQ(c.Stored(roadside::PrefsConstants::Total_Shop_CustomerDeal), 1);
}

TEST(ShopItemsHandlerTest, DeletingTheLastDigitTakesEnterAway) {
    // The total is 10, so "1" is not yet an answer. Enter depends on there being text, not on the
    // text being right.
    Counter c({3, 7});
    c.ScanAll();
    c.Type("1");
    EXPECT_TRUE(c.submit->interactable);
    c.shop->removeLastChar();
    EXPECT_FALSE(c.submit->interactable);
    c.shop->removeLastChar();  // nothing to delete
    EXPECT_EQ(c.shop->inputField->text(), "");
}

TEST(ShopItemsHandlerTest, PlacingDrawsTwoOrThreeProductsAndSumsTheirPrices) {
    Counter c({});
    std::vector<engine::GameObject*> templates;
    // With two templates, a draw of three has to repeat one, for example 4 + 11 + 4 = 19.
    for (int price : {4, 11}) {
        engine::GameObject* t = c.Obj("Template", false);
        t->AddComponent<roadside::ItemsiNFO>()->Price = price;
        c.shop->productsTemplate.push_back(t);
    }
    for (int i = 0; i < 3; ++i) c.shop->SpawnPos.push_back(&c.Obj("Spot")->transform());
    bool sawTwo = false, sawThree = false;
    // If two and three are equally likely, thirty rounds miss one of them about twice in a billion
    // runs.
    for (int round = 0; round < 30; ++round) {
        // The old products go before new ones are drawn. The sum check below fails if totalsum
        // carries anything over from the round before.
        c.shop->DestriItems();
        c.shop->showItem();
        sawTwo |= c.shop->ItemPurchase == 2;
        sawThree |= c.shop->ItemPurchase == 3;
        int sum = 0;
        for (int i = 0; i < c.shop->ItemPurchase; ++i) sum += c.shop->ItemPrice[static_cast<size_t>(i)];
        EXPECT_EQ(c.shop->totalsum, sum);
        EXPECT_TRUE(c.shop->ShopCollider->activeSelf());
    }
    EXPECT_TRUE(sawTwo && sawThree);
}

}  // namespace
