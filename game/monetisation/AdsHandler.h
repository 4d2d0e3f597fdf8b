#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The ad scheduler: the shell and the gameplay call it at fixed moments (level complete or
// failed, pause, back to the main menu, gameplay loading, rewarded video) and it picks a
// video when one is ready, else an interstitial after a short real-time delay.
class AdsHandler : public engine::Component {
  public:
    static inline engine::Ref<AdsHandler> Instance;
    // Raised when a rewarded video has been watched to the end; made by the first coin offer.
    static inline std::unique_ptr<engine::EventList> rewardedVideoCompletionEvent;

    bool loadChartboost = false;
    bool loadVidnetAd = false;
    int videoAdCount = 0;

    static void Bind(engine::TypeBuilder<AdsHandler>& t);

    void Awake() override;

    void showGameCompleteAd();
    void showGameFailAd();
    void showGamePauseAd();
    void showBackToHomeAd();
    void showLoadingAd();
    void showRewardedVideoAd();
    void showStartupAd();

  private:
    void ScheduleInterstitial(float delay);
    engine::Routine loadingAdDelayed(float delay);
};

}  // namespace roadside
