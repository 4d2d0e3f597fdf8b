/*
 * Takes a fill from picking up the nozzle to selling the fuel or hanging up. The pick-up flies the
 * nozzle to the hand, the filler button checks the stock and freezes the customer's timer, and a
 * delayed call then opens the gauge. onpatrolfillingcomplete books the sale and sends the car off
 * through carinwait. onpatrolbackclick can come at any point: it books a finished result, abandons
 * an unfinished one, then returns the nozzle. CheckTimerFilling marks a fill under way, IsPipePick
 * a nozzle in the hand, and Patrol_Task is 0 until the first task is done.
 */
#include "engine/store/StoreTransaction.h"
#include "game/fuel/ChangeDot.h"
#include "game/fuel/ChangeDotHelpers.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/monetisation/LoadedAdsManager.h"

// The interaction controller's fuel-filling flow: nozzle, filler, gauge and booking.

namespace roadside {

using namespace changedot;

// --- fuel filling ------------------------------------------------------------------------------

void ChangeDot::OnPatrolBtnClick() {
    UIManager* hud = Hud();
    checkhandleinhand = true;
    if (hud) Show(hud->PatrolBtn, false);
    if (DisactivePatrolHandle) {
        // A put-back still under way would hang the nozzle on the pump after this pick-up.
        engine::tween::Kill(DisactivePatrolHandle->transform());
        // Must follow the Kill, which would otherwise cancel this turn too. The turn takes 0.2 s
        // and the move below 0.5 s, so the nozzle is already angled when it arrives.
        engine::tween::Rotate(DisactivePatrolHandle->transform(), engine::Vec3(-60, 0, 90), 0.2f);
    }
    Show(ActicePatrolRope, true);
    Show(ActicePatrolColider, true);
    BasketCheck = false;
    Show(Basket, false);
    Show(BasketHover, false);
    if (DisactivePatrolHandle && PatrolPickTransform) {
        engine::tween::Move(DisactivePatrolHandle->transform(), PatrolPickTransform->position(), 0.5f)
            .OnComplete([this] {
                // Set on arrival, not on the press: a hang-up during the half-second flight kills
                // the move, and the nozzle never counts as picked up.
                IsPipePick = true;
                if (DisactivePatrolHandle && PipeHandPos) {
                    engine::Transform& nozzle = DisactivePatrolHandle->transform();
                    nozzle.SetParent(PipeHandPos.get(), true);
                    nozzle.SetRotation(PipeHandPos->rotation());
                }
                Show(PatrolColider, false);
                if (Hud()) {
                    Show(Hud()->MeterPannel, true);
                    EnableCanvas(Hud()->NavigationCanvas, false);
                }
            })
            .SetLink(*this);
    }
    // While the first task is open, the prompt moves on from picking up the pipe to filling;
    // onpatrolbackclick turns it back.
    if (Store().GetInt(PrefsConstants::Patrol_Task) == 0 && hud) {
        Show(hud->PatrolPipePickTask, false);
        Show(hud->PatrolFillTaskImg, true);
    }
}

void ChangeDot::OnPatrolFillerBtnClick() {
    UIManager* hud = Hud();
    GamePlayHandler* director = GamePlayHandler::instance.get();
    int wanted = director ? director->patrolvalue : 0;
    int stock = Store().GetInt(PrefsConstants::TOTAL_GAS);
    // Stock equal to the order is enough: with 40 wanted and 40 in stock the fill goes ahead and
    // the booking leaves 0. Without a director the amount wanted is 0.
    if (stock < wanted) {
        if (hud) {
            Show(hud->NoGas, true);
            EnableCanvas(hud->PadCanvas, false);
        }
        engine::Time::setTimeScale(0);
        engine::Log::Info("No Patrol");
        if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
            analytics->PostEvent(GameEvent::Petrol_Ended,
                                 {{EventParameter::PetrolValue, std::to_string(stock)}});
        // Leaves before the timer, the filler or CheckTimerFilling is touched, so a refused fill
        // has nothing to undo.
        return;
    }

    engine::GameObject* car = CurrentCar();
    CarTimer* timer = CurrentCarTimer();
    if (hud) {
        Show(hud->PadButons, false);
        Show(hud->PatrolFiller, false);
        Show(hud->PatrolBtn, false);
    }
    // The customer's patience stops for the length of the fill. AbandonFilling reverses these
    // steps if nothing gets sold.
    if (timer) {
        timer->SetEnabled(false);
        Show(timer->Canvas, false);
        timer->manageGasCap(false);
        timer->stoptimer();
    }
    if (hud && hud->RedPatrolValue)
        engine::tween::LocalRotate(*hud->RedPatrolValue, engine::Vec3(0, 0, touchmeter::EmptyNeedle), 0.1f);
    if (hud) Show(hud->PatrolFiller, false);
    if (cross2) cross2->gameObject().SetActive(false);
    if (engine::GameObject* child = FirstChild(MeterCam.get())) child->SetActive(false);
    if (ActivePatrolHandleCamera) {
        if (MainPlayer) ActivePatrolHandleCamera->transform().SetParent(&MainPlayer->transform(), true);
        ActivePatrolHandleCamera->SetActive(true);
        if (RayCastHitTransform)
            engine::tween::Move(ActivePatrolHandleCamera->transform(),
                                RayCastHitTransform->transform().position(), 0.4f);
    }
    if (engine::GameObject* filler = FirstChild(car)) filler->SetActive(false);
    // From here carstaytimefinish returns early, and GaugeUpForCar can report a fill in progress.
    CheckTimerFilling = true;
    SetRendererEnabled(DisactivePatrolHandle, false);
    // Fires just before the 0.4 s camera move above ends. The method is named by string, and
    // GaugeUpForCar and AbandonFilling use the same string, so all three must change together.
    Invoke("PatrolFillAnimationWait", 0.37f);
    if (RayCastHitTransform)
        if (engine::GameObject* target = FirstChild(RootOf(*RayCastHitTransform)))
            if (auto* sphere = target->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
}

// Second half of the filler button: swaps the player's view for the gauge, then resets the gauge
// so that nothing from the previous car shows.
void ChangeDot::PatrolFillAnimationWait() {
    Show(ActivePatrolHandleCamera, false);
    Show(Meter, true);
    SetRendererEnabled(DisactivePatrolHandle, false);
    if (CarTimer* timer = CurrentCarTimer()) Show(timer->PetrolFiller, true);
    if (PlayerCam)
        if (auto* cam = PlayerCam->GetComponent<engine::Camera>()) cam->SetEnabled(false);
    if (Hud()) EnableCanvas(Hud()->NavigationCanvas, false);

    touchmeter* gauge = touchmeter::instance.get();
    // If no instance is registered, the gauge is looked up beneath Meter instead.
    if (!gauge && Meter) gauge = Meter->GetComponentInChildren<touchmeter>(true);
    if (gauge) {
        gauge->niddlevalue = touchmeter::EmptyNeedle;
        // This value is for the gauge alone; the stock check and the sale both use patrolvalue.
        gauge->value = GamePlayHandler::instance
                           ? static_cast<float>(GamePlayHandler::instance->fillingpatrolvalue)
                           : 0.0f;
        if (gauge->Accuracy) gauge->Accuracy->SetText("");
    }
}

void ChangeDot::onpatrolfillingcomplete() {
    // The sale moves fuel, coins and the served count together: a kill never keeps half.
    engine::StoreTransaction sale(Store());
    UIManager* hud = Hud();
    engine::GameObject* car = CurrentCar();
    CarTimer* timer = CurrentCarTimer();
    if (hud) {
        Show(hud->PadButons, true);
        Show(hud->PatrolBtn, false);
    }
    if (timer) Show(timer->PetrolFiller, false);
    if (PlayerCam)
        if (auto* cam = PlayerCam->GetComponent<engine::Camera>()) cam->SetEnabled(true);
    if (timer) Show(timer->BoxColider, false);
    Show(ActivePatrolHandle, true);
    // Hiding the meter also makes GaugeUpForCar false, so the hang-up further down cannot take
    // this sale for an open fill and book it again.
    Show(Meter, false);
    if (cross2) cross2->gameObject().SetActive(true);
    if (ActivePatrolHandleCamera) {
        ActivePatrolHandleCamera->SetActive(false);
        if (MeterCam) ActivePatrolHandleCamera->transform().SetParent(&MeterCam->transform(), true);
        if (ActivePatrolHandle)
            engine::tween::Move(ActivePatrolHandleCamera->transform(),
                                ActivePatrolHandle->transform().position(), 0.1f);
    }
    if (car) SetDriverOut(*car, false);

    // The sale is booked on the customer's own amount, not on the gauge's band target.
    int amount = GamePlayHandler::instance ? GamePlayHandler::instance->patrolvalue : 0;
    int stock = Store().GetInt(PrefsConstants::TOTAL_GAS) - amount;
    Store().SetInt(PrefsConstants::TOTAL_GAS, stock);
    // Each unit sold earns two coins: an amount of 30 turns a stock of 100 into 70 and adds 60
    // coins.
    int coins = Store().GetInt(PrefsConstants::TOTAL_COINS) + 2 * amount;
    Store().SetInt(PrefsConstants::TOTAL_COINS, coins);
    if (hud) {
        hud->ShowGas(stock);
        hud->ShowCoins(coins);
    }

    SetRendererEnabled(DisactivePatrolHandle, true);
    if (timer) timer->manageGasCap(true);
    StartRoutine(carinwait());

    int served = Store().GetInt(PrefsConstants::Total_Car_Gas) + 1;
    // Once the first task is done, a sale only counts and reports the car, then returns; the
    // nozzle stays in the hand for the next one.
    if (Store().GetInt(PrefsConstants::Patrol_Task) != 0) {
        LoadedAdsManager::CountAction();
        Store().SetInt(PrefsConstants::Total_Car_Gas, served);
        if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
            analytics->PostEvent(GameEvent::Patrol_Filling_Complete,
                                 {{EventParameter::Car_Count, std::to_string(served)}});
        return;
    }
    if (hud) Show(hud->PatrolFillTaskImg, false);
    Store().SetInt(PrefsConstants::Total_Car_Gas, served);
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::Patrol_Filling_Complete,
                             {{EventParameter::Car_Count, std::to_string(served)}});
    engine::Log::Info(fmt::format("Total Cars Served : {}", served));
    // The first task takes two cars: the first sale stores 1 and goes no further, the second makes
    // served 2 and closes the task.
    if (served >= 2) {
        // Stored before the hang-up, because onpatrolbackclick brings the pick-up prompt back
        // while this is still 0.
        Store().SetInt(PrefsConstants::Patrol_Task, 1);
        onpatrolbackclick();
        if (TaskHandler::instance) {
            TaskHandler::instance->UpdateTask();
            TaskHandler::instance->TaskCompelet();
        }
        if (LoadedAdsManager* ads = LoadedAdsManager::Instance.get()) ads->ShowAds();
    }
}

// For 0.37 s after the filler button the meter is still hidden, so the pending call stands in for
// it; without that test a hang-up in this gap would leave the fill running.
bool ChangeDot::GaugeUpForCar() const {
    // From the filling button to the booking: the nozzle is in the car, its gauge up or coming.
    return CheckTimerFilling && ((Meter && Meter->activeSelf()) || IsInvoking("PatrolFillAnimationWait"));
}

// Undoes both the filler button and PatrolFillAnimationWait, and works whether or not the delayed
// call has run yet.
void ChangeDot::AbandonFilling() {
    // Nothing was metered yet: the customer is left as they were before the filling began.
    CancelInvoke("PatrolFillAnimationWait");
    touchmeter* gauge = touchmeter::instance.get();
    if (gauge) {
        gauge->isFillingFuel = false;
        gauge->fillvalue = 0;
        gauge->niddlevalue = touchmeter::EmptyNeedle;
        gauge->setNeedle(touchmeter::EmptyNeedle);
        if (gauge->Accuracy) gauge->Accuracy->SetText("");
    }
    Show(Meter, false);
    if (ActivePatrolHandleCamera) {
        // The camera may still be on its 0.4 s flight; stopped first, it is not moved any further
        // once it is back under MeterCam.
        engine::tween::Kill(ActivePatrolHandleCamera->transform());
        ActivePatrolHandleCamera->SetActive(false);
        if (MeterCam) ActivePatrolHandleCamera->transform().SetParent(&MeterCam->transform(), true);
    }
    if (PlayerCam)
        if (auto* cam = PlayerCam->GetComponent<engine::Camera>()) cam->SetEnabled(true);
    if (cross2) cross2->gameObject().SetActive(true);
    if (engine::GameObject* child = FirstChild(MeterCam.get())) child->SetActive(true);
    SetRendererEnabled(DisactivePatrolHandle, true);

    engine::GameObject* car = CurrentCar();
    // A car already marked DealDone is leaving, so its filler and timer stay off.
    if (CarTimer* timer = CurrentCarTimer(); timer && !timer->DealDone) {
        Show(timer->PetrolFiller, false);
        timer->manageGasCap(true);
        timer->SetEnabled(true);
        if (engine::GameObject* filler = FirstChild(car)) {
            filler->SetActive(true);
            // The filler button switched off both the object and its sphere collider, so both have
            // to come back before the car can be targeted again.
            if (auto* sphere = filler->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(true);
        }
        Show(RayCastHitTransform, true);
        // A waiting customer's patience was only held while the nozzle was in; it runs on.
        if (Store().GetInt(PrefsConstants::Patrol_Task) == 1) {
            Show(timer->Canvas, true);
            timer->resumewaiting();
        }
    }
    // Cleared last: carstaytimefinish may act again, and GaugeUpForCar turns false.
    CheckTimerFilling = false;
}

// Runs on the player's hang-up and also from inside onpatrolfillingcomplete when the first task
// ends, so it can be entered a second time while an outer call is still booking.
void ChangeDot::onpatrolbackclick() {
    // The gauge closes with the nozzle: before its result nothing is sold; with the result in,
    // the sale it waits a second for is booked now, once, as a normal hang-up would.
    if (GaugeUpForCar()) {
        touchmeter* gauge = touchmeter::instance.get();
        if (gauge && gauge->fillcomplete) {
            // The delayed call has to go before the direct one, or the same sale would be booked
            // twice.
            gauge->CancelInvoke("CompleteFillGas");
            gauge->CompleteFillGas();
            if (!IsPipePick) return;  // the booking ended the first task and hung up itself
        } else {
            AbandonFilling();
        }
    }
    UIManager* hud = Hud();
    if (hud) Show(hud->PadButons, true);
    Show(PatrolColider, true);
    Show(MeterCam, false);
    Show(PlayerCam, true);
    if (hud) Show(hud->MeterPannel, false);
    if (hud && hud->PatrolBtn)
        ByName::Call(ByName::On(hud->PatrolBtn.get(), "UIPopUpAnimationHandler"), "stopMoving");
    Show(ActivePatrolHandle, false);
    // An outer hang-up that is still booking reads this flag to learn that the nozzle has already
    // been put back.
    IsPipePick = false;
    camera = PlayerCam;
    if (MeterCam && MainPlayer) MeterCam->transform().SetParent(&MainPlayer->transform(), true);
    if (DisactivePatrolHandle && PetrolPipePos) {
        // A pick-up still flying to the hand would otherwise put the nozzle back in it.
        engine::tween::Kill(DisactivePatrolHandle->transform());
        engine::tween::Move(DisactivePatrolHandle->transform(), PetrolPipePos->position(), 0.5f)
            .OnComplete([this] {
                // Both are tested again because the callback runs half a second later, when either
                // may be gone.
                if (!DisactivePatrolHandle || !PetrolPipePos) return;
                engine::Transform& nozzle = DisactivePatrolHandle->transform();
                // The nozzle becomes a sibling of the PetrolPipePos mark, not its child, and then
                // copies the mark's rotation.
                nozzle.SetParent(PetrolPipePos->parent(), true);
                nozzle.SetRotation(PetrolPipePos->rotation());
            })
            .SetLink(*this);
    }
    if (hud) EnableCanvas(hud->NavigationCanvas, true);
    if (Store().GetInt(PrefsConstants::Patrol_Task) == 0 && hud) {
        Show(hud->PatrolPipePickTask, true);
        Show(hud->PatrolFillTaskImg, false);
    }
}

}  // namespace roadside
