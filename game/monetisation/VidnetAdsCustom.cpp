/*
 * Starts the video SDK once per component and offers class-level calls to show videos. Each show
 * call first checks that a video is ready and otherwise does nothing. Only the rewarded call
 * passes a callback, and only a finished result there raises AdsHandler's completion event.
 */
#include "game/monetisation/VidnetAdsCustom.h"

#include "engine/platform/Log.h"
#include "game/monetisation/AdsHandler.h"
#include "game/monetisation/AdsSettings.h"

namespace roadside {

ENGINE_REGISTER(VidnetAdsCustom);

void VidnetAdsCustom::OnEnable() {
    // Enabling the same component again must not initialize the SDK a second time.
    if (started_) return;
    started_ = true;
    vidnetId = AdsSettings::getVidnetAppId();
    kits::VideoAdsSdk::Get().Initialize(vidnetId, false);
}

bool VidnetAdsCustom::isAdAvailable() {
    return kits::VideoAdsSdk::Get().IsReady();
}

void VidnetAdsCustom::showVideoAd(bool isSkipable) {
    kits::VideoAdsSdk& sdk = kits::VideoAdsSdk::Get();
    if (!sdk.IsReady()) return;
    // The non-skippable video runs on the rewarded placement but pays nothing: no result.
    if (isSkipable)
        sdk.Show();
    else
        sdk.Show(rewardedPlacement);
}

void VidnetAdsCustom::showVidnetRewardedVideoAd() {
    kits::VideoAdsSdk& sdk = kits::VideoAdsSdk::Get();
    if (!sdk.IsReady()) return;
    sdk.Show(rewardedPlacement, &VidnetAdsCustom::vidnetAdCallBack);
}

void VidnetAdsCustom::vidnetAdCallBack(kits::VideoAdsSdk::ShowResult result) {
    switch (result) {
        case kits::VideoAdsSdk::ShowResult::Failed:
            engine::Log::Info("ad failed");
            break;
        case kits::VideoAdsSdk::ShowResult::Skipped:
            engine::Log::Info("ad skipped");
            break;
        case kits::VideoAdsSdk::ShowResult::Finished:
            // The event exists only once something has created it, as RewardedVideoHandler does on
            // an offer.
            if (AdsHandler::rewardedVideoCompletionEvent) AdsHandler::rewardedVideoCompletionEvent->Invoke();
            engine::Log::Info("Ad Finished");
            break;
    }
}

// Alternates by number of calls: with the count at 2, calls 0, 2 and 4 ask for the rewarded video
// and calls 1 and 3 for the plain one. The counter advances even when no video was ready.
void VidnetAdsCustom::showRewardedAndSimpleVideoAd() {
    // A count below 1 would divide by zero; it means no plain videos in between.
    if (rewardedAdAlternationCount < 1 || currentShowAdCount % rewardedAdAlternationCount == 0)
        showVidnetRewardedVideoAd();
    else
        showVideoAd(false);
    ++currentShowAdCount;
}

}  // namespace roadside
