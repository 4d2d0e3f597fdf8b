#include "game/fuel/ChangeDot.h"
#include "game/fuel/ChangeDotHelpers.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/monetisation/LoadedAdsManager.h"

// The interaction controller's litter collection with the basket.

namespace roadside {

using namespace changedot;

// --- trash collection ----------------------------------------------------------------------------

void ChangeDot::OnBasketButtonClick() {
    Show(Basket, !BasketCheck);
    Show(BasketHover, !BasketCheck);
    BasketCheck = !BasketCheck;
    Show(Baskethint, false);
    if (BasketCheck) ShowBasketMessage(false);
}

void ChangeDot::OnGrabObjectButtonClick() {
    Show(GrabButton, false);
    // The button can outlast the basket being put away; pieces go only into a basket in hand.
    if (!BasketCheck || !GrabObject) return;
    if (auto* piece = GrabObject->GetComponent<PicableScript>()) piece->PickUpDrowUp();
}

void ChangeDot::OnThrownBtnClick() {
    UIManager* hud = Hud();
    // Nothing in the basket, nothing to pay for; the bin's volume is only up for a full one.
    if (trashPickLength <= 0) {
        if (hud) Show(hud->ThrowBtn, false);
        return;
    }
    ShowBasketMessage(false);
    Store().SetInt(PrefsConstants::GAME_DUST, 0);
    SetMarker(TrashColider, false);
    if (TrashCounter >= 0 && TrashCounter < static_cast<int>(EmptyTrash.size()))
        Show(EmptyTrash[TrashCounter], true);
    Show(trashObject, false);
    trashPickLength = 0;
    if (hud) Show(hud->ThrowBtn, false);
    TrashCounter += 1;

    const int coins = Store().GetInt(PrefsConstants::TOTAL_COINS) + TrashReward;
    Store().SetInt(PrefsConstants::TOTAL_COINS, coins);
    if (hud) hud->ShowCoins(coins);
    // The bin shows three bags at most; later throws cycle through them.
    if (TrashCounter > 2) TrashCounter = 0;

    if (Store().GetInt(PrefsConstants::Trash_Task) != 0) {
        LoadedAdsManager::CountAction();
    } else {
        if (hud) Show(hud->TrashThrowTaskImg, false);
        Store().SetInt(PrefsConstants::Trash_Task, 1);
        if (TaskHandler::instance) {
            TaskHandler::instance->UpdateTask();
            TaskHandler::instance->TaskCompelet();
        }
    }
    const int thrown = Store().GetInt(PrefsConstants::Total_Trash_Thrown_In_Dustbin) + 1;
    Store().SetInt(PrefsConstants::Total_Trash_Thrown_In_Dustbin, thrown);
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::Trash_Thrown_In_Dustbin,
                             {{EventParameter::Trash_Thrown_In_Dustbin, std::to_string(thrown)}});
    SetBoxCollider(TrashColider, false);
}

}  // namespace roadside
