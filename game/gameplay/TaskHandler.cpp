#include "game/gameplay/TaskHandler.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "engine/store/StoreTransaction.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/business/ParkingCarSpwanHnadler.h"
#include "game/fuel/ChangeDot.h"
#include "game/fuel/SpawnCar.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/Modes.h"
#include "game/gameplay/UIManager.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/shell/ByName.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneHelpers.h"
#include "game/story/Notice_Reason.h"
#include "kits/hudnav/NavigationMarker.h"

namespace roadside {

ENGINE_REGISTER(TaskHandler);

namespace {

using helpers::Store;
int Stored(const std::string& key) {
    return Store().GetInt(key);
}

// On a first run the opening cut-scene plays for 28 s; the fuel hint follows a little later.
constexpr float kFirstRunHintDelay = 33;

void SetInteractable(engine::GameObject* go, bool on) {
    if (!go) return;
    if (auto* b = go->GetComponent<engine::Button>()) b->interactable = on;
}

engine::GameObject* LockBadgeOf(engine::GameObject& shopButton) {
    return shopButton.transform().childCount() > 0 ? &shopButton.transform().GetChild(0)->gameObject()
                                                   : nullptr;
}

void AskCustomerCar() {
    if (SpawnCar::instance) SpawnCar::instance->generateCar();
}

// The restaurant's and the shop's customer cars; a scene without the parking service asks none.
void AskParkingCars() {
    if (ParkingCarSpwanHnadler::instance) ParkingCarSpwanHnadler::instance->SpawnCar();
}

}  // namespace

void TaskHandler::Bind(engine::TypeBuilder<TaskHandler>& t) {
    t.field("TaskCompleteImg", &TaskHandler::TaskCompleteImg).required();
    t.field("DistanceText", &TaskHandler::DistanceText).required();
    t.field("blackBg", &TaskHandler::blackBg).required();
    t.field("ResturentLockImg", &TaskHandler::ResturentLockImg).required();
    t.field("RestrentPurchasePannel", &TaskHandler::RestrentPurchasePannel).required();
    t.field("RestaurantPurchasePannel", &TaskHandler::RestaurantPurchasePannel).required();
    t.field("RestrentHandImg", &TaskHandler::RestrentHandImg).required();
    t.field("RestaurantBtn", &TaskHandler::RestaurantBtn).required();
    t.field("RestaurantItems", &TaskHandler::RestaurantItems).required();
    t.field("ServiceStationPurchasePanel", &TaskHandler::ServiceStationPurchasePanel);
    t.field("ServiceStationHandImg", &TaskHandler::ServiceStationHandImg).required();
    t.field("ServiceStationBtn", &TaskHandler::ServiceStationBtn).required();
    t.field("ShopPurchasePanel", &TaskHandler::ShopPurchasePanel).required();
    t.field("ShopHandImg", &TaskHandler::ShopHandImg).required();
    t.field("ShopBtn", &TaskHandler::ShopBtn).required();
    t.field("PurchaseCompletePannel", &TaskHandler::PurchaseCompletePannel).required();
    t.field("GasOrderButton", &TaskHandler::GasOrderButton).required();
    t.field("RestaurantButton", &TaskHandler::RestaurantButton).required();
    t.field("ComputerNavigation", &TaskHandler::ComputerNavigation).required();
    t.field("NoCoinsNotice", &TaskHandler::NoCoinsNotice);

    t.op("UpdateTask", &TaskHandler::UpdateTask);
    t.op("TaskCompelet", &TaskHandler::TaskCompelet);
    t.op("OnResutentBtnClick", &TaskHandler::OnResutentBtnClick);
    t.op("unlockMode", &TaskHandler::unlockMode);
    t.op("OnPurchaseClick", &TaskHandler::OnPurchaseClick);
    t.op("No", &TaskHandler::No);
    t.op("CloseNoCoinsNotice", &TaskHandler::CloseNoCoinsNotice);
}

void TaskHandler::Awake() {
    instance = this;
}

void TaskHandler::Start() {
    const int petrol = Stored(PrefsConstants::Patrol_Task);
    const int trash = Stored(PrefsConstants::Trash_Task);
    const int shop = Stored(PrefsConstants::Shop_Mode_Unlock);
    const int restaurant = Stored(PrefsConstants::Resturant_Mode_Unlock);
    const int shopDeals = Stored(PrefsConstants::Total_Shop_CustomerDeal);

    if (Stored(PrefsConstants::All_Task_Done) != 0) {
        engine::Log::Info("Hud Navigation element ");
        SetComputerMarker(true);
        GasOrderButton->interactable = true;
        RestaurantButton->interactable = false;
    } else if (petrol == 0) {
        if (Stored(PrefsConstants::GAME_STARTINGANIMATION) != 0) {
            UpdateTask();
        } else {
            // The opening is playing: the tutorial's first car sets out and the fuel hint
            // comes once the opening has handed over.
            if (SpawnCar::instance) SpawnCar::instance->FirstTimeCarGenerate();
            Invoke("UpdateTask", kFirstRunHintDelay);
        }
    } else if ((petrol == 1 && trash == 0) || (trash == 1 && shop == 0) ||
               (shopDeals >= 2 && restaurant == 0) || (shopDeals == 2 && restaurant == 1)) {
        // In the shop-sales stretch none holds: the sales come on their own and no hint shows.
        UpdateTask();
    }

    // Once the chain has reached the fuel order it stays open. The chain opens it only at
    // its own task and when the restaurant finishes it, so without this a restart in between
    // (shop or restaurant still to buy) would leave the station unable to order fuel.
    if (Stored(PrefsConstants::Gas_Order) != 0) GasOrderButton->interactable = true;

    if (restaurant == 1) {
        ResturentLockImg->SetActive(false);
        RestaurantItems->SetActive(true);
    }
    if (shop == 1)
        if (engine::GameObject* badge = LockBadgeOf(*ShopBtn)) badge->SetActive(false);
}

void TaskHandler::Update() {
    ChangeDot* hub = ChangeDot::Instance.get();
    if (!hub || !hub->ShowTruckDistance || !hub->GasTruck || !hub->TruckColider2) return;
    const float d =
        glm::distance(hub->GasTruck->transform().position(), hub->TruckColider2->transform().position());
    DistanceText->SetText(std::to_string(static_cast<int>(std::trunc(d))) + "m");
}

void TaskHandler::UpdateTask() {
    UIManager& hud = *UIManager::instance;
    if (Stored(PrefsConstants::Patrol_Task) == 0) {
        // On a first run the hint comes 33 s in; a player who took the nozzle before that is
        // shown the step after it, not "take the nozzle" for the rest of the task.
        const ChangeDot* hub = ChangeDot::Instance.get();
        if (hub && hub->IsPipePick)
            hud.PatrolFillTaskImg->SetActive(true);
        else
            hud.PatrolPipePickTask->SetActive(true);
        // Before the opening has handed over, the tutorial's first car is asked for here.
        if (Stored(PrefsConstants::GAME_STARTINGANIMATION) != 1 && SpawnCar::instance)
            SpawnCar::instance->SpawnFirstCar();
        return;
    }
    if (Stored(PrefsConstants::Trash_Task) == 0) {
        if (GamePlayHandler::instance) GamePlayHandler::instance->TrashActive();
        return;
    }
    if (Stored(PrefsConstants::Gas_Order) == 0) {
        SetComputerMarker(true);
        GasOrderButton->interactable = true;
        hud.GasOrderTaskImg->SetActive(true);
        ShowHand(hud.GasOrderHandImg);
        return;
    }
    if (Stored(PrefsConstants::Shop_Mode_Unlock) == 0) {
        SetComputerMarker(true);
        hud.ShopUnlockTaskImg->SetActive(true);
        ShowHand(ShopHandImg);
        if (engine::GameObject* badge = LockBadgeOf(*ShopBtn)) badge->SetActive(true);
        SetInteractable(ShopBtn.get(), true);
        return;
    }
    // Bought shop, restaurant still locked: the shop sales come first, and the next call of
    // this (the second sale, or the next start) shows the restaurant.
    if (Stored(PrefsConstants::Resturant_Mode_Unlock) == 0) {
        SetComputerMarker(true);
        hud.ResturentUnlockTaskImg->SetActive(true);
        ShowHand(RestrentHandImg);
        ResturentLockImg->SetActive(true);
        SetInteractable(RestaurantBtn.get(), true);
    }
}

void TaskHandler::ShowHand(const engine::Ref<engine::GameObject>& hand) {
    if (!hand) return;
    hand->SetActive(true);
    // Showing the hint again must not stack a second pulse on the one already running.
    if (engine::tween::IsTweening(hand->transform())) return;
    engine::tween::Scale(hand->transform(), 0.9f, 0.4f).Loops(-1, engine::LoopType::Yoyo);
}

void TaskHandler::SetComputerMarker(bool on) {
    if (!ComputerNavigation) return;
    if (auto* marker = ComputerNavigation->GetComponent<kits::NavigationMarker>()) marker->SetEnabled(on);
}

void TaskHandler::PlayBanner(engine::GameObject& banner, std::function<void()> done) {
    engine::Transform& t = banner.transform();
    engine::Ref<engine::Transform> ref(&t);
    // A banner asked for again starts over rather than fighting the running one.
    engine::tween::Kill(t);
    engine::tween::Scale(t, 0.0f, 0.00001f).OnComplete([ref, done] {
        if (!ref) return;
        engine::tween::Scale(*ref, 1.0f, 0.5f).OnComplete([ref, done] {
            if (!ref) return;
            engine::tween::Scale(*ref, 1.0f, 2.0f).OnComplete([ref, done] {
                if (!ref) return;
                engine::tween::Scale(*ref, 0.0f, 0.5f).OnComplete([done] {
                    if (done) done();
                });
            });
        });
    });
}

void TaskHandler::TaskCompelet() {
    PlayBanner(*TaskCompleteImg, nullptr);
}

void TaskHandler::OnResutentBtnClick() {
    if (Stored(PrefsConstants::Resturant_Mode_Unlock) != 0) return;
    RestrentPurchasePannel->SetActive(true);
    RestrentHandImg->SetActive(false);
}

void TaskHandler::unlockMode(int orderType) {
    switch (static_cast<Modes>(orderType)) {
        case Modes::Shop:
            if (Stored(PrefsConstants::Shop_Mode_Unlock) != 0) return;
            blackBg->SetActive(true);
            ShopPurchasePanel->SetActive(true);
            ShopHandImg->SetActive(false);
            return;
        case Modes::Restaurant:
            if (Stored(PrefsConstants::Resturant_Mode_Unlock) != 0) return;
            blackBg->SetActive(true);
            RestaurantPurchasePannel->SetActive(true);
            RestrentHandImg->SetActive(false);
            return;
        case Modes::ServiceStation:
            ServiceStationBtn->SetActive(true);
            ServiceStationHandImg->SetActive(false);
            return;
    }
}

bool TaskHandler::CanAfford() {
    return Stored(PrefsConstants::TOTAL_COINS) >= BusinessPrice;
}

void TaskHandler::RefusePurchase(int orderType) {
    // Close the offer as declining would, then say why, the way a fuel order the coins do not
    // cover is refused; the notice's confirm button resumes the game.
    No(orderType);
    if (orderType == RestaurantButtonOrder) {
        RestrentPurchasePannel->SetActive(false);
        RestrentHandImg->SetActive(true);
    }
    engine::Log::Info("Not enough coins");
    // A business has its own notice (the terminal stays open behind it); a fuel order's words,
    // through the station's notice by reason, only where the scene has no such notice.
    if (NoCoinsNotice)
        NoCoinsNotice->SetActive(true);
    else if (!ByName::Call("NoticeScreensHandler", "showNoticeDialog",
                           static_cast<int>(Notice_Reason::Not_Sufficient_Cash)))
        UIManager::instance->NoCash->SetActive(true);
    engine::Time::setTimeScale(0);
}

void TaskHandler::CloseNoCoinsNotice() {
    if (NoCoinsNotice) NoCoinsNotice->SetActive(false);
    engine::Time::setTimeScale(1);
}

void TaskHandler::OnPurchaseClick(int orderType) {
    if (orderType != 0 && orderType != 1 && orderType != RestaurantButtonOrder) return;
    if (!CanAfford()) {
        RefusePurchase(orderType);
        return;
    }
    engine::Store& store = Store();
    UIManager& hud = *UIManager::instance;
    engine::StoreTransaction purchase(store);  // paid and unlocked together
    auto pay = [&store] {
        store.SetInt(PrefsConstants::TOTAL_COINS, store.GetInt(PrefsConstants::TOTAL_COINS) - BusinessPrice);
    };
    engine::Ref<TaskHandler> self(this);

    if (orderType == 0) {
        engine::Log::Info("Shop ");
        store.SetInt(PrefsConstants::Shop_Mode_Unlock, 1);
        pay();
        ShopPurchasePanel->SetActive(false);
        if (engine::GameObject* badge = LockBadgeOf(*ShopBtn)) badge->SetActive(false);
        hud.ShopUnlockTaskImg->SetActive(false);
        PurchaseCompletePannel->SetActive(true);
        AskCustomerCar();
        AskParkingCars();
        PlayBanner(*PurchaseCompletePannel, [self] {
            if (self) self->PurchaseBannerDone(true);
        });
        return;
    }

    if (orderType == 1) {
        engine::Log::Info("Restaurant ");
        store.SetInt(PrefsConstants::Resturant_Mode_Unlock, 1);
        store.SetInt(PrefsConstants::All_Task_Done, 1);
        pay();
        RestaurantPurchasePannel->SetActive(false);
        ResturentLockImg->SetActive(false);
        hud.ResturentUnlockTaskImg->SetActive(false);
        PurchaseCompletePannel->SetActive(true);
        AskCustomerCar();
        AskParkingCars();
        RestaurantItems->SetActive(true);
        UpdateTask();
        PlayBanner(*PurchaseCompletePannel, [self] {
            if (self) self->PurchaseBannerDone(true);
        });
        return;
    }

    // The restaurant bought through the restaurant button's own panel. It is the last
    // purchase of the chain, so it records the restaurant as bought (what was paid for) along
    // with the shop and the finished chain; nothing is left locked without a hint to buy it.
    engine::Log::Info("Restaurant ");
    store.SetInt(PrefsConstants::Shop_Mode_Unlock, 1);
    store.SetInt(PrefsConstants::Resturant_Mode_Unlock, 1);
    store.SetInt(PrefsConstants::All_Task_Done, 1);
    pay();
    RestrentPurchasePannel->SetActive(false);
    ResturentLockImg->SetActive(false);
    hud.ResturentUnlockTaskImg->SetActive(false);
    PurchaseCompletePannel->SetActive(true);
    AskCustomerCar();
    if (GamePlayHandler::instance) GamePlayHandler::instance->TrashActive();
    AskParkingCars();
    RestaurantItems->SetActive(true);
    UpdateTask();
    PlayBanner(*PurchaseCompletePannel, [self] {
        if (self) self->PurchaseBannerDone(false);
    });
}

void TaskHandler::PurchaseBannerDone(bool hideBackdrop) {
    PurchaseCompletePannel->SetActive(false);
    TaskCompelet();
    if (hideBackdrop) blackBg->SetActive(false);
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(
            GameEvent::Restaurant_Unlock_Tutorial_Done,
            {{EventParameter::Car_Count, std::to_string(Stored(PrefsConstants::Total_Car_Gas))}});
}

void TaskHandler::No(int orderType) {
    blackBg->SetActive(false);
    if (orderType == 1) {
        RestaurantPurchasePannel->SetActive(false);
        RestrentHandImg->SetActive(true);
    } else if (orderType == 0) {
        ShopPurchasePanel->SetActive(false);
        ShopHandImg->SetActive(true);
    }
}

}  // namespace roadside
