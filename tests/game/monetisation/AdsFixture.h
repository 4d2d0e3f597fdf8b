#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/monetisation/AdmobInterstitial.h"
#include "game/monetisation/AdsHandler.h"
#include "game/monetisation/AdsSettings.h"
#include "game/monetisation/VidnetAdsCustom.h"
#include "kits/ads/MobileAdsSdk.h"
#include "kits/ads/RecordingAds.h"
#include "kits/ads/VideoAdsSdk.h"

namespace roadside::testing {

// Puts a recording ad network behind both ad SDKs for one test and takes it away after, with
// the class-wide state of the ad classes started afresh.
struct RecordedAds {
    std::shared_ptr<kits::RecordingAds> ads = std::make_shared<kits::RecordingAds>();

    RecordedAds() {
        kits::MobileAdsSdk::Install(ads);
        kits::VideoAdsSdk::Install(ads);
        AdsHandler::rewardedVideoCompletionEvent.reset();
        VidnetAdsCustom::currentShowAdCount = 0;
        VidnetAdsCustom::rewardedAdAlternationCount = 2;
        AdsSettings::Reset();
    }
    ~RecordedAds() {
        kits::MobileAdsSdk::Install(nullptr);
        kits::VideoAdsSdk::Install(nullptr);
        AdsHandler::rewardedVideoCompletionEvent.reset();
    }
    kits::RecordingAds* operator->() const { return ads.get(); }

    // The videos shown so far, in words: "skippable", "plain" (rewarded placement, no
    // result) or "rewarded".
    std::vector<std::string> Videos() const {
        std::vector<std::string> out;
        for (auto& v : ads->videoShows)
            out.push_back(v.placement.empty() ? "skippable" : v.withResult ? "rewarded" : "plain");
        return out;
    }
    // Interstitials shown so far, over every one requested.
    int InterstitialShows() const {
        int n = 0;
        for (auto& i : ads->interstitials) n += i->shows;
        return n;
    }
};

}  // namespace roadside::testing
