#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kits/ads/BannerView.h"
#include "kits/ads/InterstitialAd.h"

namespace kits {

// The banner and interstitial network as the game sees it. The desktop build serves the
// studio's own promotions (HouseAdNetwork); tests use RecordingAds. Main thread only.
class MobileAdsSdk {
  public:
    enum class AdSize { Banner, IABBanner, SmartBanner };
    enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

    virtual ~MobileAdsSdk() = default;

    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;

    // The installed network; a RecordingAds that never fills when nothing was installed.
    static MobileAdsSdk& Get();
    static void Install(std::shared_ptr<MobileAdsSdk> sdk);
};

}  // namespace kits
