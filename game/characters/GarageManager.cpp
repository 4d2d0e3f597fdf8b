/*
 * Shows one vehicle of carsArray at a time and lets the player browse, buy and go on with it.
 * ShowSelectedCar copies the record at selectedCarIndex into selectedCarWithProps and ends in
 * CheckPurchaseStatus, which offers either the purchase button or the go-on button. Buying runs
 * from purchaseVehicle through the dialog to purchaseDialogYesBtn, which charges the wallet and
 * writes the vehicle's unlock key to the store. IsAvailable reads that key back and guards the
 * sale as well as both ways onward with the vehicle.
 */
#include "game/characters/GarageManager.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "engine/store/StoreTransaction.h"
#include "game/monetisation/AdsHandler.h"
#include "game/shell/CoinManager.h"
#include "game/shell/GameSettings.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SoundManager.h"

namespace roadside {

ENGINE_REGISTER(GarageManager);
ENGINE_ENUM_NAMES(PurchasingObject, {"Vehicle", PurchasingObject::Vehicle},
                  {"Color", PurchasingObject::Color});

void GarageManager::Bind(engine::TypeBuilder<GarageManager>& t) {
    t.field("carsArray", &GarageManager::carsArray);
    t.field("totalCoinsText", &GarageManager::totalCoinsText).required();
    t.field("nextScreenButton", &GarageManager::nextScreenButton).required();
    t.field("purchaseBtn", &GarageManager::purchaseBtn).required();
    t.field("purchaseDialog", &GarageManager::purchaseDialog).required();
    t.field("notEnoughCoinsDialog", &GarageManager::notEnoughCoinsDialog).required();
    t.field("purchaseConfirmationDialog", &GarageManager::purchaseConfirmationDialog).required();
    t.field("colorPicker", &GarageManager::colorPicker);
    t.field("rotatingCam", &GarageManager::rotatingCam).required();
    t.field("totalCoins", &GarageManager::totalCoins);
    t.field("selectedCarIndex", &GarageManager::selectedCarIndex);
    t.field("selectedColorIndex", &GarageManager::selectedColorIndex);
    t.field("purchasingObject", &GarageManager::purchasingObject);
    t.op("selectCarNextBtn", &GarageManager::selectCarNextBtn);
    t.op("selectCarPrevBtn", &GarageManager::selectCarPrevBtn);
    t.op("purchaseVehicle", &GarageManager::purchaseVehicle);
    t.op("showPurchaseDialog", &GarageManager::showPurchaseDialog);
    t.op("purchaseDialogYesBtn", &GarageManager::purchaseDialogYesBtn);
    t.op("purchaseDialogNoBtn", &GarageManager::purchaseDialogNoBtn);
    t.op("purchaseConfirmationDialogOkBtn", &GarageManager::purchaseConfirmationDialogOkBtn);
    t.op("startLevelSelection", &GarageManager::startLevelSelection);
    t.op("backToMainMenu", &GarageManager::backToMainMenu);
    t.op("startGamePlay", &GarageManager::startGamePlay);
    t.op("toggleColorSelection", &GarageManager::toggleColorSelection);
}

void GarageManager::Awake() {
    Instance = this;
}

void GarageManager::Start() {
    // Both buttons start hidden and only CheckPurchaseStatus brings one up, so a garage with no
    // vehicles ends Start with neither on show.
    if (nextScreenButton) nextScreenButton->SetActive(false);
    if (purchaseBtn) purchaseBtn->SetActive(false);
    totalCoins = world().store().GetInt(PrefsConstants::TOTAL_COINS, 0);
    if (totalCoinsText) totalCoinsText->SetText(std::to_string(totalCoins));
    for (CarWithProperties& car : carsArray) {
        engine::GameObject* model = car.carModel.get();
        if (!model) continue;
        // Every model is put away here, so that ShowSelectedCar below leaves just the first one
        // visible.
        model->SetActive(false);
        // Showroom models never fall or roll away.
        if (auto* body = model->GetComponent<engine::Rigidbody>()) {
            body->isKinematic = true;
            body->useGravity = false;
        }
    }
    selectedCarIndex = 0;
    if (carsArray.empty()) {
        engine::Log::Error("The garage has no vehicles to show");
        return;
    }
    ShowSelectedCar();
}

bool GarageManager::IsAvailable(int index) const {
    if (index < 0 || index >= static_cast<int>(carsArray.size())) return false;
    // A price of 0 or less needs no stored key; any other vehicle counts as owned only when its
    // key holds exactly 1, and a key never written reads as 0.
    return carsArray[static_cast<size_t>(index)].price <= 0 ||
           engine::World::Current().store().GetInt(PrefsConstants::UnlockedVehicleKey(index), 0) == 1;
}

void GarageManager::ShowSelectedCar() {
    // The index is not checked here. The callers return first when the list is empty and keep the
    // index between 0 and size - 1; a new caller has to do the same.
    selectedCarWithProps = carsArray[static_cast<size_t>(selectedCarIndex)];
    if (engine::GameObject* model = selectedCarWithProps.carModel.get()) {
        model->SetActive(true);
        if (rotatingCam) rotatingCam->transform().SetPosition(model->transform().position());
    }
    CheckPurchaseStatus();
}

void GarageManager::CheckPurchaseStatus() {
    if (purchaseBtn) purchaseBtn->SetActive(false);
    if (nextScreenButton) nextScreenButton->SetActive(false);
    if (IsAvailable(selectedCarIndex)) {
        if (nextScreenButton) nextScreenButton->SetActive(true);
        return;
    }
    if (!purchaseBtn) return;
    // The caption is the text on the button's first child. A price of 500 reads "Purchase" with
    // "500$" on the line below; without such a child the button is still shown, with its caption
    // unchanged.
    if (purchaseBtn->transform().childCount() > 0)
        if (auto* label = purchaseBtn->transform().GetChild(0)->gameObject().GetComponent<engine::Text>())
            label->SetText("Purchase\n" + std::to_string(selectedCarWithProps.price) + "$");
    purchaseBtn->SetActive(true);
}

void GarageManager::HideShownCar() {
    if (engine::GameObject* model = selectedCarWithProps.carModel.get()) model->SetActive(false);
}

void GarageManager::selectCarNextBtn() {
    if (carsArray.empty()) return;
    // Has to come before ShowSelectedCar, which overwrites the record naming the model on show; in
    // the other order the new model would be hidden and the old one left standing.
    HideShownCar();
    // The remainder wraps the end round to the start: with 4 vehicles, index 3 gives 4 % 4 = 0.
    selectedCarIndex = (selectedCarIndex + 1) % static_cast<int>(carsArray.size());
    ShowSelectedCar();
    SoundManager::Click();
}

void GarageManager::selectCarPrevBtn() {
    if (carsArray.empty()) return;
    HideShownCar();
    // Going back wraps by an explicit test, because -1 % 4 is -1 in C++ and not 3. With 4
    // vehicles, index 0 goes to 3.
    selectedCarIndex =
        selectedCarIndex - 1 < 0 ? static_cast<int>(carsArray.size()) - 1 : selectedCarIndex - 1;
    ShowSelectedCar();
    SoundManager::Click();
}

void GarageManager::purchaseVehicle() {
    // Set before the dialog opens, since purchaseDialogYesBtn reads it later to decide what the
    // payment unlocks.
    purchasingObject = PurchasingObject::Vehicle;
    showPurchaseDialog();
}

void GarageManager::showPurchaseDialog() {
    if (purchaseDialog) purchaseDialog->SetActive(true);
    SoundManager::Click();
}

void GarageManager::purchaseDialogNoBtn() {
    if (purchaseDialog) purchaseDialog->SetActive(false);
    SoundManager::Click();
}

void GarageManager::purchaseDialogYesBtn() {
    if (purchaseDialog) purchaseDialog->SetActive(false);
    CoinManager* wallet = CoinManager::Instance.get();
    if (!wallet) {
        engine::Log::Error("The garage has no coin wallet; nothing can be bought");
        SoundManager::Click();
        return;
    }
    // An available vehicle is never sold twice (a dialog left open by a quick double tap).
    if (IsAvailable(selectedCarIndex)) {
        // Nothing is charged on this path; the buttons are only brought into line with a vehicle
        // that is already available.
        CheckPurchaseStatus();
        SoundManager::Click();
        return;
    }
    int price = selectedCarWithProps.price;
    // Stays in scope to the end of the method, so the coin removal and the unlock write below both
    // happen while it is alive.
    engine::StoreTransaction purchase(world().store());  // paid and owned together
    if (wallet->hasCoins(price, false)) {
        if (purchaseConfirmationDialog) purchaseConfirmationDialog->SetActive(true);
        wallet->RemoveCoins(price);
        if (purchasingObject == PurchasingObject::Vehicle) {
            world().store().SetInt(PrefsConstants::UnlockedVehicleKey(selectedCarIndex), 1);
            // These are the button states CheckPurchaseStatus would choose now that the key is 1,
            // so the player can go on without reselecting the vehicle.
            if (nextScreenButton) nextScreenButton->SetActive(true);
            if (purchaseBtn) purchaseBtn->SetActive(false);
            SoundManager::PlayOnEventSource(GameSettings::getSuccessfulEventSound());
        }
    } else {
        if (notEnoughCoinsDialog) notEnoughCoinsDialog->SetActive(true);
    }
    SoundManager::Click();
}

void GarageManager::purchaseConfirmationDialogOkBtn() {
    if (purchaseConfirmationDialog) purchaseConfirmationDialog->SetActive(false);
    SoundManager::Click();
}

void GarageManager::startLevelSelection() {
    SoundManager::Click();
    // Only an available vehicle can be taken on; the go-on button is hidden for the others.
    if (!IsAvailable(selectedCarIndex)) return;
    // The position in carsArray is what gets stored, here and in the unlock keys, so reordering
    // the list would shift a saved choice and saved ownership to other vehicles.
    world().store().SetInt(PrefsConstants::SELECTED_PLAYER, selectedCarIndex);
    SceneFlow::GoThroughLoading(PrefsConstants::LEVEL_SELECTION_SCENE_NAME());
}

void GarageManager::startGamePlay() {
    // Checked before the store is written, so a locked vehicle does not replace the choice saved
    // earlier.
    if (!IsAvailable(selectedCarIndex)) {
        SoundManager::Click();
        return;
    }
    world().store().SetInt(PrefsConstants::SELECTED_PLAYER, selectedCarIndex);
    SceneFlow::GoThroughLoading(PrefsConstants::GAMEPLAY_SCENE_NAME());
    SoundManager::Click();
}

void GarageManager::backToMainMenu() {
    SceneFlow::GoThroughLoading(PrefsConstants::MAIN_MENU_SCENE_NAME());
    SoundManager::Click();
    // The ad is asked for after the scene change has been requested, and a scene without an ads
    // handler goes back to the menu all the same.
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->showBackToHomeAd();
}

void GarageManager::toggleColorSelection() {
    // Flips the panel from its own active flag, so no separate open state has to be kept;
    // colorPicker is optional in Bind, and when it is unset the press does nothing.
    if (engine::GameObject* panel = colorPicker.get()) panel->SetActive(!panel->activeSelf());
}

}  // namespace roadside
