/*
 * Keeps the car wash's scene objects in step with two stored values, the purchase flag and the RP
 * total. Start shows the bought state and sets the button, Update enables the button once enough
 * RP is there, and Unlock opens the purchase panel held by ChangeDot. This code reads the store
 * and does not write to it.
 */
#include "game/business/CarWashUnlockHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/fuel/ChangeDot.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

ENGINE_REGISTER(CarWashUnlockHandler);

namespace {

// Goes through the current world because the static CanBeBought has no component to ask for one.
int Stored(const std::string& key) {
    return engine::World::Current().store().GetInt(key);
}

}  // namespace

void CarWashUnlockHandler::Bind(engine::TypeBuilder<CarWashUnlockHandler>& t) {
    t.field("Garage", &CarWashUnlockHandler::Garage).required();
    t.field("UnlockTrigger", &CarWashUnlockHandler::UnlockTrigger).required();
    t.field("WashUnlockButton", &CarWashUnlockHandler::WashUnlockButton).required();
    t.field("HintText", &CarWashUnlockHandler::HintText).required();
    t.field("Lock", &CarWashUnlockHandler::Lock).required();
    t.op("Unlock", &CarWashUnlockHandler::Unlock);
}

// Reads the store afresh on each call and needs no instance. With the flag at 0, 49 RP gives false
// and 50 gives true; once the flag is set, no amount of RP does.
bool CarWashUnlockHandler::CanBeBought() {
    return Stored(PrefsConstants::Car_Wash_Unlock) == 0 && Stored(PrefsConstants::Total_RP) >= UnlockRp;
}

void CarWashUnlockHandler::Awake() {
    instance = this;
}

void CarWashUnlockHandler::Start() {
    if (Stored(PrefsConstants::Car_Wash_Unlock) == 1) {
        if (Garage) Garage->SetActive(true);
        if (HintText) HintText->SetActive(false);
        if (Lock) Lock->SetActive(false);
        // The purchase spot goes with the purchase; on a later start it must not offer it again.
        if (UnlockTrigger) UnlockTrigger->SetActive(false);
    }
    // Sets the button either way, so below the threshold it starts disabled whatever state the
    // scene gave it.
    SetButtonInteractable(Stored(PrefsConstants::Total_RP) >= UnlockRp);
}

void CarWashUnlockHandler::Update() {
    // Once earned within a scene the button stays usable, even if RP falls again.
    if (Stored(PrefsConstants::Total_RP) >= UnlockRp) SetButtonInteractable(true);
}

void CarWashUnlockHandler::SetButtonInteractable(bool on) {
    if (!WashUnlockButton) return;
    if (auto* b = WashUnlockButton->GetComponent<engine::Button>()) b->interactable = on;
}

// Does nothing once the wash is bought, and stays silent when ChangeDot or its panel is absent.
void CarWashUnlockHandler::Unlock() {
    if (Stored(PrefsConstants::Car_Wash_Unlock) != 0) return;
    if (ChangeDot::Instance && ChangeDot::Instance->CarWashUnlockPannel)
        ChangeDot::Instance->CarWashUnlockPannel->SetActive(true);
}

}  // namespace roadside
