/*
 * Declares a component that holds a banner and an interstitial side by side, each through a shared
 * pointer that is null until an ad object is assigned. Instance and currentSceneIndex are static,
 * so they are shared across scenes, while the size, place and visibility settings belong to one
 * component. MapSize and MapPosition turn those settings into the SDK's own types and need no
 * component to be called.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "kits/ads/BannerView.h"
#include "kits/ads/InterstitialAd.h"
#include "kits/ads/MobileAdsSdk.h"

namespace roadside {

// The banner of a scene that shows one, at the size and place the scene sets; hidden again
// when the component is disabled or its scene unloads.
class AdmobAds : public engine::Component {
  public:
    enum class BannerSize : int32_t { Banner = 0, IAPBanner = 1, SmartBanner = 2 };
    enum class BannerPosition : int32_t {
        TopCenter = 0,
        TopLeft = 1,
        TopRight = 2,
        BottomCenter = 3,
        BottomLeft = 4,
        BottomRight = 5,
    };

    static inline engine::Ref<AdmobAds> Instance;
    static inline int currentSceneIndex = 0;

    bool showBannerInCurrentScene = false;
    BannerSize bannerSize = BannerSize::Banner;
    BannerPosition bannerPosition = BannerPosition::TopCenter;

    static void Bind(engine::TypeBuilder<AdmobAds>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowBanner();
    void RemoveBanner();
    void requestAdInterstitial();
    void ShowInsterstitial();
    bool isInterstitialLoaded();

    static kits::MobileAdsSdk::AdSize MapSize(BannerSize size);
    static kits::MobileAdsSdk::AdPosition MapPosition(BannerPosition position);

    // The pointer is borrowed: it is null while no banner is held, and bannerView keeps the
    // ownership, so callers must not delete it.
    const kits::BannerView* banner() const { return bannerView.get(); }

  private:
    engine::Routine ShowBannerSoon();

    std::shared_ptr<kits::BannerView> bannerView;
    std::shared_ptr<kits::InterstitialAd> interstitial;
    std::string bannerId;
    std::string insterstitialId;
    bool started_ = false;
};

}  // namespace roadside
