#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/TypeBuilder.h"
#include "kits/ads/VideoAdsSdk.h"

namespace roadside {

// The video-ad network: skippable and non-skippable videos, and the rewarded video whose
// finished result raises AdsHandler::rewardedVideoCompletionEvent. The operations are
// class-level; the component only starts the network in the scenes that carry it.
class VidnetAdsCustom : public engine::Component {
  public:
    static inline const std::string rewardedPlacement = "rewardedVideo";
    static inline int rewardedAdAlternationCount = 2;
    static inline int currentShowAdCount = 0;
    static inline std::unique_ptr<engine::EventList> rewardedAdFinished;

    void OnEnable() override;

    static bool isAdAvailable();
    static void showVideoAd(bool isSkipable);
    static void showVidnetRewardedVideoAd();
    static void showRewardedAndSimpleVideoAd();
    static void vidnetAdCallBack(kits::VideoAdsSdk::ShowResult result);

  private:
    std::string vidnetId;
    bool started_ = false;
};

}  // namespace roadside
