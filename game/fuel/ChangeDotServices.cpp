#include "engine/store/StoreTransaction.h"
#include "game/business/CarParkingHandler.h"
#include "game/business/CarWashUnlockHandler.h"
#include "game/business/WashCarSpawnHandler.h"
#include "game/fuel/ChangeDot.h"
#include "game/fuel/ChangeDotHelpers.h"
#include "kits/cardriver/CarAIDriver.h"

// The interaction controller's handlers for the terminal, the parking fee and the car wash.

namespace roadside {

using namespace changedot;

// --- terminal, parking fee, car wash ------------------------------------------------------------

void ChangeDot::OnInteractableButtonClick() {
    if (!Hud()) return;
    EnableCanvas(Hud()->PadCanvas, false);
    Show(Hud()->ComputerPannel, true);
}

void ChangeDot::CashBtnClick() {
    if (Hud()) Show(Hud()->CashCollectBtn, false);
    // The button is only up inside a parked car's cash volume; without a car there is no fee.
    if (!ParkingCar) return;
    // Hiding the cash point takes the player out of its volume, which forgets the car.
    engine::GameObject* car = ParkingCar.get();
    Store().SetInt(PrefsConstants::TOTAL_COINS, Store().GetInt(PrefsConstants::TOTAL_COINS) + ParkingFee);
    if (auto* driver = car->GetComponent<kits::CarAIDriver>()) driver->FollowWaypoints();
    if (auto* parking = car->GetComponent<CarParkingHandler>(); parking && parking->cashpoint)
        parking->cashpoint->SetActive(false);
    if (Hud()) Show(Hud()->TickImage, true);
    Invoke("DisActiveMsg", 1.0f);
    Store().SetInt(PrefsConstants::Total_RP, Store().GetInt(PrefsConstants::Total_RP) + ParkingRp);
}

void ChangeDot::DisActiveMsg() {
    if (Hud()) Show(Hud()->TickImage, false);
}

void ChangeDot::UnlockCarWash() {
    // Bought once: a second press (the panel reopened by its own handler) must not charge again.
    if (Store().GetInt(PrefsConstants::Car_Wash_Unlock) == 1) {
        Show(CarWashUnlockPannel, false);
        return;
    }
    int coins = Store().GetInt(PrefsConstants::TOTAL_COINS);
    if (coins <= CarWashPrice) {
        Show(NoCashPannel, true);
        Invoke("HideMsg", 2.0f);
        return;
    }
    Show(CongratulationsPannel, true);
    engine::StoreTransaction purchase(Store());  // paid and unlocked together
    Store().SetInt(PrefsConstants::TOTAL_COINS, coins - CarWashPrice);
    CarWashUnlockHandler* unlock = CarWashUnlockHandler::instance.get();
    if (unlock) Show(unlock->UnlockTrigger, false);
    Store().SetInt(PrefsConstants::Car_Wash_Unlock, 1);
    Invoke("HideMsg", 2.0f);
    Show(CarWashUnlockPannel, false);
    if (unlock) {
        Show(unlock->Garage, true);
        Show(unlock->HintText, false);
        Show(unlock->Lock, false);
    }
    if (WashCarSpawnHandler::instance) WashCarSpawnHandler::instance->SpawnFirstCar();
}

void ChangeDot::No() {
    Show(CarWashUnlockPannel, false);
    CancelInvoke("HideMsg");
}

void ChangeDot::HideMsg() {
    Show(NoCashPannel, false);
    Show(CongratulationsPannel, false);
}

}  // namespace roadside
