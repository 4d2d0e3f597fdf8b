/*
 * Chooses which ad to play at each game moment. Level end and the return home try a Vidnet video
 * first and fall back to a delayed interstitial, while pause has no fallback and loading goes
 * straight to the interstitial. The delayed path runs through ScheduleInterstitial into
 * loadingAdDelayed, which looks up AdmobInterstitial::Instance once the wait is over.
 */
#include "game/monetisation/AdsHandler.h"

#include "engine/platform/Log.h"
#include "game/monetisation/AdmobInterstitial.h"
#include "game/monetisation/VidnetAdsCustom.h"

namespace roadside {

ENGINE_REGISTER(AdsHandler);

void AdsHandler::Bind(engine::TypeBuilder<AdsHandler>& t) {
    t.field("loadChartboost", &AdsHandler::loadChartboost);
    t.field("loadVidnetAd", &AdsHandler::loadVidnetAd);
    t.field("videoAdCount", &AdsHandler::videoAdCount);
    t.op("showGameCompleteAd", &AdsHandler::showGameCompleteAd);
    t.op("showGameFailAd", &AdsHandler::showGameFailAd);
    t.op("showGamePauseAd", &AdsHandler::showGamePauseAd);
    t.op("showBackToHomeAd", &AdsHandler::showBackToHomeAd);
    t.op("showLoadingAd", &AdsHandler::showLoadingAd);
    t.op("showRewardedVideoAd", &AdsHandler::showRewardedVideoAd);
    t.op("showStartupAd", &AdsHandler::showStartupAd);
}

void AdsHandler::Awake() {
    // The first handler stays Instance. A later one logs the error but is not destroyed, so its
    // object remains in the scene.
    if (Instance && Instance.get() != this) {
        engine::Log::Error("Already Instance defined");
        return;
    }
    Instance = this;
}

void AdsHandler::showGameCompleteAd() {
    if (VidnetAdsCustom::isAdAvailable())
        VidnetAdsCustom::showVideoAd(false);
    else
        ScheduleInterstitial(1.5f);
}

void AdsHandler::showGameFailAd() {
    showGameCompleteAd();
}

void AdsHandler::showGamePauseAd() {
    if (VidnetAdsCustom::isAdAvailable()) VidnetAdsCustom::showVideoAd(true);
}

void AdsHandler::showBackToHomeAd() {
    if (VidnetAdsCustom::isAdAvailable())
        VidnetAdsCustom::showVideoAd(false);
    else
        ScheduleInterstitial(1.0f);
}

void AdsHandler::showLoadingAd() {
    ScheduleInterstitial(1.0f);
}

void AdsHandler::showRewardedVideoAd() {
    VidnetAdsCustom::showVidnetRewardedVideoAd();
}

void AdsHandler::showStartupAd() {}

void AdsHandler::ScheduleInterstitial(float delay) {
    loadChartboost = true;
    // Every call starts its own routine and cancels no earlier one: a 1.5 s request at time 0 and
    // a 1.0 s request at 0.2 s make their attempts at 1.5 s and 1.2 s.
    StartRoutine(loadingAdDelayed(delay));
}

engine::Routine AdsHandler::loadingAdDelayed(float delay) {
    // Real time: the result dialogs pause the game clock but the ad must still come.
    co_await engine::WaitForSecondsRealtime(delay);
    AdmobInterstitial* admob = AdmobInterstitial::Instance.get();
    // The loaded check comes first because ShowInsterstitial answers an unloaded ad by replacing
    // it with a new request. Here such an ad is left to finish loading and this moment passes
    // without one.
    if (admob && admob->hasInterstitial() && admob->isInterstitialLoaded()) admob->ShowInsterstitial();
}

}  // namespace roadside
