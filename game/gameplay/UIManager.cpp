/*
 * Drives the station HUD: it loads the stored totals, keeps the readouts current and answers the
 * HUD buttons. The store is the authority for coins and RP, which Update rereads each frame; fuel
 * is not polled, so its readouts change when ShowGas is called. The button methods work by
 * activating panels, by enabling or disabling the pad's canvas and, for pause and the notices, by
 * setting the time scale. A method that closes a panel therefore has to undo what its opener did
 * to the pad and the clock.
 */
#include "game/gameplay/UIManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/store/StoreTransaction.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/monetisation/AdsHandler.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneHelpers.h"

namespace roadside {

ENGINE_REGISTER(UIManager);

namespace {

using helpers::Store;
}  // namespace

void UIManager::Bind(engine::TypeBuilder<UIManager>& t) {
    t.field("TotalCoins", &UIManager::TotalCoins);
    t.field("TotalgasRightNOw", &UIManager::TotalgasRightNOw);
    // The methods below use the readouts, panels and pad canvas without null tests, so they rely
    // on these references being set.
    t.field("GamePlayCash", &UIManager::GamePlayCash).required();
    t.field("ComputerCash", &UIManager::ComputerCash).required();
    t.field("TotalGas", &UIManager::TotalGas).required();
    t.field("TotalGasMainMenu", &UIManager::TotalGasMainMenu).required();
    t.field("TotalRp", &UIManager::TotalRp).required();
    t.field("ComputerPannel", &UIManager::ComputerPannel).required();
    t.field("MainComputerPannel", &UIManager::MainComputerPannel).required();
    t.field("OrderPannel", &UIManager::OrderPannel).required();
    t.field("PausePannel", &UIManager::PausePannel).required();
    t.field("NoCash", &UIManager::NoCash).required();
    t.field("NoGas", &UIManager::NoGas).required();
    t.field("MeterPannel", &UIManager::MeterPannel).required();
    t.field("GasOrderWait", &UIManager::GasOrderWait).required();
    t.field("CashCollectMsg", &UIManager::CashCollectMsg).required();
    t.field("TickImage", &UIManager::TickImage).required();
    t.field("PatrolBtn", &UIManager::PatrolBtn).required();
    t.field("PatrolFiller", &UIManager::PatrolFiller).required();
    t.field("ThrowBtn", &UIManager::ThrowBtn).required();
    t.field("CashCollectBtn", &UIManager::CashCollectBtn).required();
    t.field("PatrolOrder", &UIManager::PatrolOrder).required();
    t.field("PadButons", &UIManager::PadButons).required();
    t.field("PadCanvas", &UIManager::PadCanvas).required();
    t.field("NavigationCanvas", &UIManager::NavigationCanvas).required();
    t.field("NiddlePatrolValue", &UIManager::NiddlePatrolValue).required();
    t.field("RedPatrolValue", &UIManager::RedPatrolValue).required();
    t.field("PatrolPipePickTask", &UIManager::PatrolPipePickTask).required();
    t.field("PatrolFillTaskImg", &UIManager::PatrolFillTaskImg).required();
    t.field("TrashPickTaskImg", &UIManager::TrashPickTaskImg).required();
    t.field("TrashThrowTaskImg", &UIManager::TrashThrowTaskImg).required();
    t.field("GasOrderTaskImg", &UIManager::GasOrderTaskImg).required();
    t.field("GasOrderHandImg", &UIManager::GasOrderHandImg).required();
    t.field("OPenGasLiverTaskImg", &UIManager::OPenGasLiverTaskImg).required();
    t.field("ShopUnlockTaskImg", &UIManager::ShopUnlockTaskImg).required();
    t.field("ResturentUnlockTaskImg", &UIManager::ResturentUnlockTaskImg).required();

    t.op("CashOk", &UIManager::CashOk);
    t.op("GasOk", &UIManager::GasOk);
    t.op("ComputerPannelOff", &UIManager::ComputerPannelOff);
    t.op("OnPauseBtnClick", &UIManager::OnPauseBtnClick);
    t.op("OnResumeBtnClick", &UIManager::OnResumeBtnClick);
    t.op("OnComputerbtnclick", &UIManager::OnComputerbtnclick);
    t.op("OnOrderBtnClick", &UIManager::OnOrderBtnClick);
    t.op("OnOrderBackBtnClick", &UIManager::OnOrderBackBtnClick);
}

void UIManager::Awake() {
    // A HUD left over from an unloaded scene reads as null, so the new scene's HUD takes over.
    if (!instance) instance = this;
}

// Seeds the store on a first run, then loads both working copies from it. A new player passes
// through the grant and reads back 500 and 75; a returning player skips it and gets the saved
// totals.
void UIManager::Start() {
    engine::Store& store = Store();
    // A stored 0 marks a first run. The grant sets the flag to 1, so later starts keep the
    // player's own totals.
    if (store.GetInt(PrefsConstants::FIRST_TIME_USE) == 0) {
        // One commit: a kill between the flag and the grant would leave 0 coins for good.
        engine::StoreTransaction grant(store);
        // A new player starts with 500 coins and a fuel stock of 75, once per installation.
        store.SetInt(PrefsConstants::FIRST_TIME_USE, 1);
        TotalgasRightNOw = 75;
        store.SetInt(PrefsConstants::TOTAL_COINS, 500);
        store.SetInt(PrefsConstants::TOTAL_GAS, 75);
        TotalGas->SetText(std::to_string(store.GetInt(PrefsConstants::TOTAL_GAS)));
    }
    // Read after the grant's block has ended, so the same path serves new and returning players.
    TotalCoins = store.GetInt(PrefsConstants::TOTAL_COINS);
    TotalgasRightNOw = store.GetInt(PrefsConstants::TOTAL_GAS);
    // Draws both fuel readouts once, since Update leaves them alone.
    ShowGas(TotalgasRightNOw);
}

void UIManager::Update() {
    engine::Store& store = Store();
    // Penalties may push the score below zero; it never shows or stays there.
    if (store.GetInt(PrefsConstants::Total_RP) < 0) store.SetInt(PrefsConstants::Total_RP, 0);
    // Reads the score again after the clamp: a stored -5 has just become 0, so the text shows 0.
    // The tags colour the number alone and leave the RP suffix in the text's own colour.
    TotalRp->SetText("<color=white>" + std::to_string(store.GetInt(PrefsConstants::Total_RP)) + "</color>RP");
    const std::string coins = std::to_string(store.GetInt(PrefsConstants::TOTAL_COINS));
    GamePlayCash->SetText(coins);
    ComputerCash->SetText(coins);
}

// Does not write the store. Update redraws these readouts from the stored total, so a caller must
// store the same number or the old one comes back.
void UIManager::ShowCoins(int coins) {
    TotalCoins = coins;
    GamePlayCash->SetText(std::to_string(coins));
    ComputerCash->SetText(std::to_string(coins));
}

// Sets the working copy and both fuel readouts but not the store; saving the new stock is the
// caller's part.
void UIManager::ShowGas(int gas) {
    TotalgasRightNOw = gas;
    TotalGas->SetText(std::to_string(gas));
    TotalGasMainMenu->SetText(std::to_string(gas));
}

// Closes the whole terminal along with the notice, so the player returns straight to the game with
// the clock running and the pad enabled.
void UIManager::CashOk() {
    engine::Time::setTimeScale(1);
    NoCash->SetActive(false);
    OrderPannel->SetActive(false);
    ComputerPannel->SetActive(false);
    PadCanvas->SetEnabled(true);
}

// Closes just the notice; unlike CashOk it leaves the terminal panels as they are.
void UIManager::GasOk() {
    engine::Time::setTimeScale(1);
    NoGas->SetActive(false);
    PadCanvas->SetEnabled(true);
}

// Leaves the time scale alone, as opening the terminal does not change it. The inner pages keep
// their active state, which OnComputerbtnclick resets on the next opening.
void UIManager::ComputerPannelOff() {
    ComputerPannel->SetActive(false);
    PadCanvas->SetEnabled(true);
}

// Disables the pad before the panel appears, so its controls are not drawn over the pause panel.
// OnResumeBtnClick reverses all three steps.
void UIManager::OnPauseBtnClick() {
    PadCanvas->SetEnabled(false);
    PausePannel->SetActive(true);
    engine::Time::setTimeScale(0);
    // Analytics and ads are optional: without a live handler the pause still works.
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::PauseBtn);
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->showGamePauseAd();
}

void UIManager::OnResumeBtnClick() {
    PausePannel->SetActive(false);
    PadCanvas->SetEnabled(true);
    // Sets the scale to 1 rather than to a remembered value, so any other speed in force before
    // the pause is not restored.
    engine::Time::setTimeScale(1);
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::ResumeBtn);
}

void UIManager::OnComputerbtnclick() {
    PadCanvas->SetEnabled(false);
    ComputerPannel->SetActive(true);
    MainComputerPannel->SetActive(true);
    // The order page may still be active from the last visit, so it is switched off to make the
    // terminal open on its main page.
    OrderPannel->SetActive(false);
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::ComputerBtn);
}

// Swaps the two terminal pages inside the open terminal; the outer panel and the pad stay as they
// are. OnOrderBackBtnClick is the exact reverse.
void UIManager::OnOrderBtnClick() {
    MainComputerPannel->SetActive(false);
    OrderPannel->SetActive(true);
}

void UIManager::OnOrderBackBtnClick() {
    OrderPannel->SetActive(false);
    MainComputerPannel->SetActive(true);
}

}  // namespace roadside
