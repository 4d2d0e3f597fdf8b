/*
 * Runs a restaurant deal in steps, with the progress kept in the customer's dealstart flag and in
 * FoodBagPick here. A first CustomerIntrection starts the deal and shows the counter bag,
 * PIckUpFood swaps it for the bag in hand, and a second CustomerIntrection closes the deal, adds
 * coins and RP to the store and reports the new deal count. ShowArriveMsg and MsgHide run a timed
 * hint beside these steps.
 */
#include "game/business/resturentHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/business/PlayerAgentHandler.h"
#include "game/fuel/ChangeDot.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/monetisation/LoadedAdsManager.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

ENGINE_REGISTER(resturentHandler);

namespace {
// An unset reference is skipped, so one absent object does not stop the rest of a step.
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

void resturentHandler::Bind(engine::TypeBuilder<resturentHandler>& t) {
    t.field("FoodBag", &resturentHandler::FoodBag).required();
    t.field("HandFoodBag", &resturentHandler::HandFoodBag).required();
    t.field("FoodBagPick", &resturentHandler::FoodBagPick);
    t.field("InteractionBtn", &resturentHandler::InteractionBtn).required();
    t.field("FoodPickBtn", &resturentHandler::FoodPickBtn).required();
    t.field("CustomerArriveMsg", &resturentHandler::CustomerArriveMsg).required();
    t.field("FoodBagPickMsg", &resturentHandler::FoodBagPickMsg).required();
    t.field("FoodBagGivingMsg", &resturentHandler::FoodBagGivingMsg).required();
    t.op("CustomerIntrection", &resturentHandler::CustomerIntrection);
    t.op("PIckUpFood", &resturentHandler::PIckUpFood);
    t.op("ShowArriveMsg", &resturentHandler::ShowArriveMsg);
    t.op("MsgHide", &resturentHandler::MsgHide);
}

void resturentHandler::Awake() {
    instance = this;
}

void resturentHandler::CustomerIntrection() {
    // Hidden before the checks, so a press takes the button down even when the customer turns out
    // to be gone.
    Show(InteractionBtn, false);
    engine::GameObject* target = ChangeDot::Instance ? ChangeDot::Instance->resurentCustomer.get() : nullptr;
    PlayerAgentHandler* customer = target ? target->GetComponent<PlayerAgentHandler>() : nullptr;
    // The button can outlive its customer on screen (it stays up while the player looks at
    // the sky): a customer who has gone, or one already on the way back, gets nothing.
    if (!customer || customer->timeup || customer->TimeOut) return;

    // The flag lives on the customer, so a customer with no deal yet goes through the order step
    // first, whatever happened with the one before.
    if (!customer->dealstart) {
        customer->dealstart = true;
        customer->StopTimer();
        Show(FoodBag, true);
        Show(FoodBagPickMsg, true);
        Show(CustomerArriveMsg, false);
        return;
    }
    // Handing over pays only for a bag that is actually in hand.
    if (!FoodBagPick) return;
    Show(FoodBagGivingMsg, false);
    // Cleared before the payment below, so the same bag cannot pay twice: a further press returns
    // at the check above until PIckUpFood sets the flag again.
    FoodBagPick = false;
    Show(HandFoodBag, false);
    customer->DealDone();
    Show(customer->Bag, true);

    auto& store = engine::World::Current().store();
    store.SetInt(PrefsConstants::Total_RP, store.GetInt(PrefsConstants::Total_RP) + DealRp);
    store.SetInt(PrefsConstants::TOTAL_COINS, store.GetInt(PrefsConstants::TOTAL_COINS) + DealCoins);
    // The raised total is both stored and sent: with 7 deals in the store, 8 is written back and
    // posted as the count.
    int deals = store.GetInt(PrefsConstants::Total_Restaurant_CustomerDeal) + 1;
    store.SetInt(PrefsConstants::Total_Restaurant_CustomerDeal, deals);
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::Restaurant_Customer_order_Done,
                             {{EventParameter::Count, std::to_string(deals)}});
    LoadedAdsManager::CountAction();
}

void resturentHandler::PIckUpFood() {
    Show(FoodBag, false);
    FoodBagPick = true;
    Show(FoodPickBtn, false);
    Show(FoodBagPickMsg, false);
    Show(FoodBagGivingMsg, true);
    Show(HandFoodBag, true);
}

void resturentHandler::ShowArriveMsg() {
    Show(CustomerArriveMsg, true);
    // The hint is taken down by a delayed call by name, so this string has to change together with
    // the method and its op in Bind.
    Invoke("MsgHide", ArriveMsgSeconds);
}

void resturentHandler::MsgHide() {
    Show(CustomerArriveMsg, false);
}

}  // namespace roadside
