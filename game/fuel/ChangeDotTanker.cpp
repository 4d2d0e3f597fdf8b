#include "engine/store/StoreTransaction.h"
#include "game/fuel/ChangeDot.h"
#include "game/fuel/ChangeDotHelpers.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/monetisation/LoadedAdsManager.h"
#include "game/shell/ByName.h"
#include "game/story/Notice_Reason.h"

// The interaction controller's fuel orders and tanker delivery.

namespace roadside {

using namespace changedot;

// --- fuel orders and the tanker ----------------------------------------------------------------

void ChangeDot::OnGasOrderBtnClick(int index) {
    // One order at a time. The terminal's order buttons are blocked while the tanker is out;
    // a press that gets through anyway must not change the size of the order being delivered.
    if (tankerState != TankerState::NoOrder) return;
    // Only the three sizes exist; any other index would send a tanker that brings nothing.
    if (index < 0 || index >= OrderSizes) return;
    currentorder = index;
    UIManager* hud = Hud();
    const int price = OrderPrice(index);
    if (Store().GetInt(PrefsConstants::TOTAL_COINS) < price) {
        // The station's notice dialog says why by reason; a scene without one shows the panel bare.
        if (!ByName::Call("NoticeScreensHandler", "showNoticeDialog",
                          static_cast<int>(Notice_Reason::Not_Sufficient_Cash)) &&
            hud)
            Show(hud->NoCash, true);
        engine::Time::setTimeScale(0);
        return;
    }

    tankerState = TankerState::OnTheWay;
    RestartTanker();
    Show(GasOrder, true);
    if (hud) {
        Show(hud->ComputerPannel, false);
        EnableCanvas(hud->PadCanvas, true);
        if (hud->PatrolOrder) hud->PatrolOrder->interactable = false;
    }
    truckstoppointOn();
    if (Store().GetInt(PrefsConstants::Gas_Order) == 0 && hud) {
        Show(hud->GasOrderTaskImg, false);
        Show(hud->GasOrderHandImg, false);
        Show(hud->GasOrderWait, true);
        ShowTruckDistance = true;
    }
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::Gas_Order, {{EventParameter::Gas_Cash, std::to_string(price)}});
    LoadedAdsManager::CountAction();
}

void ChangeDot::truckstoppointOn() {
    StopRoutine(truckStopRoutine_);
    truckStopRoutine_ = StartRoutine(TruckStopWait());
}

engine::Routine ChangeDot::TruckStopWait() {
    co_await engine::WaitForSeconds(TruckStopDelay);
    // The tanker halts in front of these until the delivery is booked. An order that has
    // been booked or has ended by now must not trap the tanker behind them.
    if (tankerState != TankerState::OnTheWay && tankerState != TankerState::AtStation &&
        tankerState != TankerState::Delivering)
        co_return;
    Show(TruckColider, true);
    Show(TruckColider2, true);
}

void ChangeDot::OnPipeBtnClick() {
    // The lever works once per stop, and only once it has come up: its button can stay on
    // screen while the player looks at the sky, and a second delivery must not follow.
    if (tankerState != TankerState::AtStation || !Pipe || !Pipe->activeInHierarchy()) return;
    tankerState = TankerState::Delivering;
    Show(PipeButton, false);
    if (Store().GetInt(PrefsConstants::Gas_Order) == 0 && Hud()) Show(Hud()->OPenGasLiverTaskImg, false);
    SetMeshCollider(PipeHandle, false);
    Show(PipeGlow, false);
    if (!PipeHandle) {
        DeliveryProgress();
        return;
    }
    engine::tween::LocalRotate(PipeHandle->transform(), engine::Vec3(0, 180, 0), LeverOnSeconds)
        .OnComplete([this] { DeliveryProgress(); })
        .SetLink(*this);
}

void ChangeDot::DeliveryProgress() {
    SetLabel(PatrolText, "Filling Patrol!");
    Show(PatrolFillObject, true);
    auto done = [this] {
        Show(PatrolFillTick, true);
        SetLabel(PatrolText, "Filling Complete!");
        FillingComplete();
    };
    if (engine::Image* bar = ImageOf(PatrolFillBar)) {
        engine::tween::Fill(*bar, 1.0f, DeliveryFillSeconds).OnComplete(done).SetLink(*this);
        return;
    }
    // Without a bar to draw, the delivery still takes its time.
    engine::tween::Value(0.0f, 1.0f, DeliveryFillSeconds, [](float) {}).OnComplete(done).SetLink(*this);
}

void ChangeDot::FillingComplete() {
    StartRoutine(FillingCompleteWait());
}

engine::Routine ChangeDot::FillingCompleteWait() {
    co_await engine::WaitForSeconds(DeliveryPauseSeconds);
    if (!PipeHandle) {
        BookDelivery();
        co_return;
    }
    engine::tween::LocalRotate(PipeHandle->transform(), engine::Vec3(0, 0, 0), LeverOffSeconds)
        .OnComplete([this] { BookDelivery(); })
        .SetLink(*this);
}

void ChangeDot::BookDelivery() {
    // Booked once per delivery, however often the lever's completion is asked for.
    if (tankerState != TankerState::Delivering) return;
    tankerState = TankerState::Leaving;
    // Fuel in, coins out and the delivery counters reach the disk together.
    engine::StoreTransaction delivery(Store());

    Show(PipeGlow, true);
    Show(PatrolFillObject, false);
    Show(PatrolFillTick, false);
    if (engine::Image* bar = ImageOf(PatrolFillBar)) engine::tween::Fill(*bar, 0.0f, 0.1f);
    Show(PatrolObject, false);
    Show(PatrolText, false);
    Show(GasOrderFinish, true);
    SetMeshCollider(PipeHandle, true);
    Show(Pipe, false);
    // The tanker drives on.
    Show(TruckColider, false);
    Show(TruckColider2, false);

    if (Store().GetInt(PrefsConstants::Gas_Order) == 0) {
        Store().SetInt(PrefsConstants::Gas_Order, 1);
        if (TaskHandler::instance) {
            TaskHandler::instance->UpdateTask();
            TaskHandler::instance->TaskCompelet();
        }
        if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
            analytics->PostEvent(GameEvent::Gas_Order_Task_Done);
    }
    const int deliveries = Store().GetInt(PrefsConstants::Total_Gas_Orders) + 1;
    Store().SetInt(PrefsConstants::Total_Gas_Orders, deliveries);
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::Gas_Order_Complete,
                             {{EventParameter::Total_Gas_Ordered_Count, std::to_string(deliveries)}});

    if (currentorder < 0 || currentorder >= OrderSizes) return;
    // Charged now, without a second test: coins spent since the order can take the total
    // below zero, but the fuel has been delivered.
    const int stock = Store().GetInt(PrefsConstants::TOTAL_GAS) + OrderFuel(currentorder);
    Store().SetInt(PrefsConstants::TOTAL_GAS, stock);
    if (Hud()) Hud()->ShowGas(stock);
    const int coins = Store().GetInt(PrefsConstants::TOTAL_COINS) - OrderPrice(currentorder);
    Store().SetInt(PrefsConstants::TOTAL_COINS, coins);
    if (Hud()) Hud()->ShowCoins(coins);
}

void ChangeDot::RememberTankerStart() {
    if (!GasTruck) return;
    tankerStartKnown_ = true;
    tankerStartPosition_ = GasTruck->transform().localPosition();
    tankerStartRotation_ = GasTruck->transform().localRotation();
    if (auto* driver = GasTruck->GetComponentInChildren<kits::PathFollower>(true)) {
        tankerStartTarget_ = driver->currentTarget;
        tankerStartFinish_ = driver->finishPosition;
        tankerStartNextFinish_ = driver->nextFinishPosition;
    }
}

void ChangeDot::RestartTanker() {
    // The last tanker ended its drive at the end of the route, hidden: each order sends it
    // again from the start.
    if (!GasTruck || !tankerStartKnown_) return;
    engine::Transform& truck = GasTruck->transform();
    truck.SetLocalPosition(tankerStartPosition_);
    truck.SetLocalRotation(tankerStartRotation_);
    if (auto* driver = GasTruck->GetComponentInChildren<kits::PathFollower>(true)) {
        driver->currentTarget = tankerStartTarget_;
        driver->finishPosition = tankerStartFinish_;
        driver->nextFinishPosition = tankerStartNextFinish_;
        driver->hold = false;
        driver->CopyRouteFrom(*driver);  // clears the finished drive
    }
    if (auto* body = GasTruck->GetComponent<engine::Rigidbody>()) {
        body->velocity = engine::Vec3(0);
        body->angularVelocity = engine::Vec3(0);
    }
    GasTruck->SetActive(true);
}

}  // namespace roadside
