/*
 * Counts gameplay actions and, on every third, runs a timed routine that raises an overlay, asks
 * AdsHandler for the ad and lowers the overlay again.
 */
#include "game/monetisation/LoadedAdsManager.h"

#include "engine/ui/Text.h"
#include "game/monetisation/AdsHandler.h"

namespace roadside {

ENGINE_REGISTER(LoadedAdsManager);

void LoadedAdsManager::Bind(engine::TypeBuilder<LoadedAdsManager>& t) {
    t.field("Ad_Count", &LoadedAdsManager::Ad_Count);
    t.field("Ad_Canvas", &LoadedAdsManager::Ad_Canvas).required();
    t.op("ShowAds", &LoadedAdsManager::ShowAds);
}

void LoadedAdsManager::Awake() {
    Instance = this;
}

void LoadedAdsManager::ShowAds() {
    StartRoutine(InPlayInterstitial());
}

void LoadedAdsManager::CountAction() {
    LoadedAdsManager* ads = Instance.get();
    if (!ads) return;
    ads->Ad_Count += 1;
    // Starting from 0, calls one and two only count; the third starts the routine and resets to 0,
    // so the sixth is the next to show an ad.
    if (ads->Ad_Count == 3) {
        ads->ShowAds();
        ads->Ad_Count = 0;
    }
}

engine::Routine LoadedAdsManager::InPlayInterstitial() {
    co_await engine::WaitForSeconds(0.1f);
    engine::GameObject* canvas = Ad_Canvas.get();
    if (canvas) {
        canvas->SetActive(true);
        if (auto* label = canvas->GetComponentInChildren<engine::Text>(true))
            label->SetText("Loading Ad....");
    }
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->showLoadingAd();
    co_await engine::WaitForSeconds(2);
    // Fetched again because the canvas may have been destroyed during the two-second wait.
    if ((canvas = Ad_Canvas.get())) canvas->SetActive(false);
}

}  // namespace roadside
