/*
 * Plays one sale at the shop counter, from goods laid out to a typed total. showItem must run
 * first: it fills Products, ItemPrice and ItemName, which share one index, and adds up totalsum.
 * GenerateItems opens the counter, and each ScanItemClick sends the product at scanitems through
 * ScanArrived, ScanRead and ScanDone, each started when the move before it completes. After the
 * last product the calculator opens, and submitAns compares the typed text with totalsum, pays out
 * and sends the customer home.
 */
#include "game/business/ShopItemsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/business/ItemsiNFO.h"
#include "game/business/PlayerAgentHandler.h"
#include "game/fuel/ChangeDot.h"
#include "game/gameplay/TaskHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/shell/ByName.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

ENGINE_REGISTER(ShopItemsHandler);

namespace {

engine::Store& Store() {
    return engine::World::Current().store();
}

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Gives the customer that PlayerAgentHandler stored in ChangeDot on reaching the counter. It is
// null before the first arrival or when the object lacks the component, so callers test it.
PlayerAgentHandler* ShopCustomer() {
    ChangeDot* dot = ChangeDot::Instance.get();
    if (!dot || !dot->ShopCustomer) return nullptr;
    return dot->ShopCustomer->GetComponent<PlayerAgentHandler>();
}

// Switches the Camera component only; the object that carries it stays active.
void SetPlayerView(bool on) {
    ChangeDot* dot = ChangeDot::Instance.get();
    if (!dot || !dot->PlayerCam) return;
    if (auto* cam = dot->PlayerCam->GetComponent<engine::Camera>()) cam->SetEnabled(on);
}

}  // namespace

void ShopItemsHandler::Bind(engine::TypeBuilder<ShopItemsHandler>& t) {
    t.field("productsTemplate", &ShopItemsHandler::productsTemplate);
    t.field("SpawnPos", &ShopItemsHandler::SpawnPos);
    t.field("ScannerPos", &ShopItemsHandler::ScannerPos).required();
    t.field("ScannerPos2", &ShopItemsHandler::ScannerPos2).required();
    t.field("ShopCamera", &ShopItemsHandler::ShopCamera).required();
    t.field("ScanBtn", &ShopItemsHandler::ScanBtn).required();
    t.field("ScanObject", &ShopItemsHandler::ScanObject).required();
    t.field("ShopPannel", &ShopItemsHandler::ShopPannel).required();
    t.field("ItemsDetail", &ShopItemsHandler::ItemsDetail);
    t.field("ComputerPannel", &ShopItemsHandler::ComputerPannel).required();
    t.field("ComputerItemText", &ShopItemsHandler::ComputerItemText).required();
    t.field("ItemImg", &ShopItemsHandler::ItemImg).required();
    t.field("CalculatorPannel", &ShopItemsHandler::CalculatorPannel).required();
    t.field("inputField", &ShopItemsHandler::inputField).required();
    t.field("SubmitButton", &ShopItemsHandler::SubmitButton).required();
    t.field("TotalText", &ShopItemsHandler::TotalText).required();
    t.field("ShopCollider", &ShopItemsHandler::ShopCollider).required();
    t.field("CustomerArriveMsg", &ShopItemsHandler::CustomerArriveMsg).required();
    t.field("ItemPurchase", &ShopItemsHandler::ItemPurchase);
    t.field("Products", &ShopItemsHandler::Products);
    t.field("ItemPrice", &ShopItemsHandler::ItemPrice);
    t.field("ItemName", &ShopItemsHandler::ItemName);
    t.field("totalsum", &ShopItemsHandler::totalsum);
    t.field("scanitems", &ShopItemsHandler::scanitems);
    t.field("Scaning", &ShopItemsHandler::Scaning);

    // PlayerAgentHandler calls ShowArriveMsg, showItem and DestriItems by these strings, and
    // ShowArriveMsg names MsgHide to Invoke, so a rename has to be made in both places.
    t.op("ShowArriveMsg", &ShopItemsHandler::ShowArriveMsg);
    t.op("MsgHide", &ShopItemsHandler::MsgHide);
    t.op("showItem", &ShopItemsHandler::showItem);
    t.op("triggerInShop", &ShopItemsHandler::triggerInShop);
    t.op("exitFromShop", &ShopItemsHandler::exitFromShop);
    t.op("GenerateItems", &ShopItemsHandler::GenerateItems);
    t.op("ScanItemClick", &ShopItemsHandler::ScanItemClick);
    t.op("inputData", &ShopItemsHandler::inputData);
    t.op("removeLastChar", &ShopItemsHandler::removeLastChar);
    t.op("submitAns", &ShopItemsHandler::submitAns);
    t.op("DestriItems", &ShopItemsHandler::DestriItems);
}

// PriceLine("Milk", 3) gives "Milk     $3". The scanner's screen and the item list both use it, so
// their lines agree.
std::string ShopItemsHandler::PriceLine(const std::string& name, int price) {
    return name + "     $" + std::to_string(price);
}

void ShopItemsHandler::Awake() {
    instance = this;
}

void ShopItemsHandler::ShowArriveMsg() {
    Show(CustomerArriveMsg, true);
    Invoke("MsgHide", ArriveMsgSeconds);
}

void ShopItemsHandler::MsgHide() {
    Show(CustomerArriveMsg, false);
}

void ShopItemsHandler::showItem() {
    totalsum = 0;
    // Three slots cover the largest draw: Range leaves out its upper bound, which the index into
    // productsTemplate below relies on too, so ItemPurchase is 2 or 3.
    ItemPrice.assign(3, 0);
    ItemName.assign(3, "");
    ItemPurchase = Dice().Range(2, 4);
    Products.assign(static_cast<size_t>(ItemPurchase), {});
    for (int i = 0; i < ItemPurchase; ++i) {
        if (productsTemplate.empty() || i >= static_cast<int>(SpawnPos.size()) ||
            !SpawnPos[static_cast<size_t>(i)]) {
            engine::Log::Error("ShopItemsHandler on " + gameObject().Path() +
                               ": no product or counter place");
            break;
        }
        // Drawn afresh for each place, so the same product can turn up twice in one purchase.
        const auto& chosen =
            productsTemplate[static_cast<size_t>(Dice().Range(0, static_cast<int>(productsTemplate.size())))];
        if (!chosen) continue;
        engine::GameObject* product = world().Instantiate(*chosen);
        const engine::Transform& at = *SpawnPos[static_cast<size_t>(i)];
        product->transform().SetPositionAndRotation(at.position(), at.rotation());
        product->SetActive(true);
        Products[static_cast<size_t>(i)] = product;
        // Price and name go under the same index as the product. Prices of 5 and 12 make totalsum
        // 17; a product without this component keeps price 0 and an empty name and adds nothing.
        if (auto* info = product->GetComponent<ItemsiNFO>()) {
            ItemPrice[static_cast<size_t>(i)] = info->Price;
            ItemName[static_cast<size_t>(i)] = info->Item_Name;
            totalsum += info->Price;
        }
    }
    Show(ShopCollider, true);
}

void ShopItemsHandler::triggerInShop() {
    PlayerAgentHandler* customer = ShopCustomer();
    // No button for a customer still on the way or already being served (dealstart), nor for one
    // walking off after its wait ran out (TimeOut).
    if (!customer || customer->dealstart || customer->TimeOut) return;
    if (ChangeDot::Instance) Show(ChangeDot::Instance->ShopCustomerInteractionBtn, true);
}

void ShopItemsHandler::exitFromShop() {
    if (ChangeDot::Instance) Show(ChangeDot::Instance->ShopCustomerInteractionBtn, false);
}

void ShopItemsHandler::ShowControls(bool on) {
    if (UIManager* hud = UIManager::instance.get()) {
        if (hud->PadCanvas) hud->PadCanvas->SetEnabled(on);
        if (hud->NavigationCanvas) hud->NavigationCanvas->SetEnabled(on);
    }
}

void ShopItemsHandler::GenerateItems() {
    ShowControls(false);
    Show(ShopCamera, true);
    Show(ScanBtn, true);
    if (ScanBtn) {
        // One pulse, however often the counter is opened.
        engine::tween::Kill(ScanBtn->transform());
        // A pulse stopped midway leaves the button somewhere between 1 and 1.8. Starting again
        // from 1 keeps that size from becoming the new low end of the endless pulse.
        ScanBtn->transform().SetLocalScale(engine::Vec3(1));
        engine::tween::Scale(ScanBtn->transform(), 1.8f, 0.4f).Loops(-1, engine::LoopType::Yoyo);
    }
    // Scanning begins at the first product. The goods and prices are not touched here; they date
    // from showItem, when the customer arrived.
    scanitems = 0;
    Scaning = false;
    Show(ShopPannel, true);
    for (auto& line : ItemsDetail)
        if (line) line->SetText("");
    SetPlayerView(false);
    if (PlayerAgentHandler* customer = ShopCustomer()) {
        // Stops the wait so the customer cannot leave in the middle of the sale. Setting dealstart
        // then keeps triggerInShop from offering the button again.
        customer->StopTimer();
        customer->dealstart = true;
    }
    // The button would open the counter again over a scan in progress.
    if (ChangeDot::Instance) Show(ChangeDot::Instance->ShopCustomerInteractionBtn, false);
}

void ShopItemsHandler::ScanItemClick() {
    // Stays true through all three moves of a product, so another click cannot send the same one
    // twice.
    if (Scaning) return;
    if (scanitems < 0 || scanitems >= static_cast<int>(Products.size()) ||
        !Products[static_cast<size_t>(scanitems)])
        return;
    Show(ScanBtn, false);
    Scaning = true;
    engine::GameObject& product = *Products[static_cast<size_t>(scanitems)];
    engine::tween::Move(product.transform(), ScannerPos->position(), MoveSeconds)
        .OnComplete([this] { ScanArrived(); })
        .SetLink(product);
}

// scanitems does not change between the click and ScanDone, so the index checked in ScanItemClick
// still points to the same product here and in ScanRead.
void ShopItemsHandler::ScanArrived() {
    engine::GameObject* product = Products[static_cast<size_t>(scanitems)].get();
    if (!product) return;
    Show(ScanObject, true);
    Show(ComputerPannel, true);
    const std::string line =
        PriceLine(ItemName[static_cast<size_t>(scanitems)], ItemPrice[static_cast<size_t>(scanitems)]);
    if (ComputerItemText) ComputerItemText->SetText(line);
    if (auto* info = product->GetComponent<ItemsiNFO>(); info && ItemImg) ItemImg->sprite = info->ItemImg;
    // It stays a second in the scanner's window.
    engine::tween::Move(product->transform(), ScannerPos->position(), MoveSeconds)
        .OnComplete([this] { ScanRead(); })
        .SetLink(*product);
}

void ShopItemsHandler::ScanRead() {
    engine::GameObject* product = Products[static_cast<size_t>(scanitems)].get();
    if (!product) return;
    Show(ScanObject, false);
    // If the list has fewer lines than there are products, the extra line is left out and the scan
    // goes on.
    if (scanitems < static_cast<int>(ItemsDetail.size()) && ItemsDetail[static_cast<size_t>(scanitems)])
        ItemsDetail[static_cast<size_t>(scanitems)]->SetText(
            PriceLine(ItemName[static_cast<size_t>(scanitems)], ItemPrice[static_cast<size_t>(scanitems)]));
    engine::tween::Move(product->transform(), ScannerPos2->position(), MoveSeconds)
        .OnComplete([this] { ScanDone(); })
        .SetLink(*product);
}

void ShopItemsHandler::ScanDone() {
    if (engine::GameObject* product = Products[static_cast<size_t>(scanitems)].get())
        world().Destroy(product);
    // Moves on only after the product at the old index has been destroyed.
    scanitems += 1;
    // With ItemPurchase 3, the values 1 and 2 bring the scan button back, and 3 goes on to the
    // calculator. Scaning is left true there, so no scan can start until GenerateItems clears it.
    if (scanitems < ItemPurchase) {
        Show(ScanBtn, true);
        Scaning = false;
        return;
    }
    Show(ScanBtn, false);
    Show(ShopPannel, false);
    Show(ComputerPannel, false);
    Show(CalculatorPannel, true);
    // Shows the task, not the answer: prices 5, 12 and 3 become "5+12+3", and the player has to
    // type 20.
    std::string sum;
    for (int i = 0; i < ItemPurchase; ++i) {
        if (i) sum += "+";
        sum += std::to_string(ItemPrice[static_cast<size_t>(i)]);
    }
    if (TotalText) TotalText->SetText(sum);
}

// Returns a reference, so the case without a field needs a string that outlives the call; the
// static one serves for that.
const std::string& ShopItemsHandler::Typed() const {
    static const std::string none;
    return inputField ? inputField->text() : none;
}

void ShopItemsHandler::SetSubmitInteractable(bool on) {
    if (!SubmitButton) return;
    if (auto* b = SubmitButton->GetComponent<engine::Button>()) b->interactable = on;
}

// Adds a key's text at the end: "1" and then "7" make "17". The submit button becomes usable as
// soon as the field holds something.
void ShopItemsHandler::inputData(const std::string& input) {
    if (!inputField) return;
    inputField->SetText(Typed() + input);
    if (!Typed().empty()) SetSubmitInteractable(true);
}

void ShopItemsHandler::removeLastChar() {
    if (!inputField || Typed().empty()) return;
    // Works on a copy, because Typed gives out a const reference that cannot be shortened in
    // place.
    std::string text = Typed();
    text.pop_back();
    inputField->SetText(text);
    if (text.empty()) SetSubmitInteractable(false);
}

void ShopItemsHandler::submitAns() {
    if (!inputField) return;
    // Compared as text: for a totalsum of 17 only "17" passes, while "017" fails. A wrong answer
    // empties the field and leaves the calculator open for another try.
    if (Typed() != std::to_string(totalsum)) {
        inputField->SetText("");
        engine::Log::Info("Wrong Ans");
        return;
    }
    Show(ShopCamera, false);
    SetPlayerView(true);
    ShowControls(true);
    Show(CalculatorPannel, false);
    inputField->SetText("");
    // The customer's timer was stopped in GenerateItems, so leaving this way brings no penalty for
    // an unserved customer.
    if (PlayerAgentHandler* customer = ShopCustomer()) customer->DealDone();
    Store().SetInt(PrefsConstants::Total_RP, Store().GetInt(PrefsConstants::Total_RP) + SaleRp);
    Store().SetInt(PrefsConstants::TOTAL_COINS, Store().GetInt(PrefsConstants::TOTAL_COINS) + SaleCoins);
    const int deals = Store().GetInt(PrefsConstants::Total_Shop_CustomerDeal) + 1;
    Store().SetInt(PrefsConstants::Total_Shop_CustomerDeal, deals);
    ByName::PostEvent("Shop_Customer_Orde_Done", "Task", std::to_string(deals));
    Show(ShopCollider, false);
    if (ChangeDot::Instance) Show(ChangeDot::Instance->ShopCustomerInteractionBtn, false);
    // Tests for exactly 2, so the second deal in the store's count moves the task on and later
    // deals do not do it again.
    if (deals == 2 && TaskHandler::instance) {
        TaskHandler::instance->TaskCompelet();
        TaskHandler::instance->UpdateTask();
    }
    ByName::CountAdOccasion();
}

void ShopItemsHandler::DestriItems() {
    // Stops at the shorter of ItemPurchase and the list, so the index stays in range even if the
    // two disagree. Empty slots are passed over.
    for (int i = 0; i < ItemPurchase && i < static_cast<int>(Products.size()); ++i)
        if (Products[static_cast<size_t>(i)]) world().Destroy(Products[static_cast<size_t>(i)].get());
}

// Made on first use and then kept, so the draws run on in one sequence; a new generator for each
// call would start again from the same first value. The seed comes from the world's options, so
// the same world seed gives the same purchases in the same order.
engine::Random& ShopItemsHandler::Dice() {
    if (!dice_) dice_ = std::make_shared<engine::Random>(world().options().seed * 2654435761u + 0x5409u);
    return *dice_;
}

}  // namespace roadside
