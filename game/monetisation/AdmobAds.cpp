/*
 * Shows banner and interstitial ads through the mobile ads SDK. The first enable starts the SDK,
 * reads the ad unit ids and, if the scene asks for it, schedules a banner; disabling the component
 * hides the banner. Interstitials take two steps, since one has to be requested and loaded before
 * ShowInsterstitial can show it.
 */
#include "game/monetisation/AdmobAds.h"

#include "engine/platform/Log.h"
#include "game/monetisation/AdsSettings.h"

namespace roadside {

ENGINE_REGISTER(AdmobAds);
ENGINE_ENUM_NAMES(AdmobAds::BannerSize, {"Banner", AdmobAds::BannerSize::Banner},
                  {"IAPBanner", AdmobAds::BannerSize::IAPBanner},
                  {"SmartBanner", AdmobAds::BannerSize::SmartBanner});
ENGINE_ENUM_NAMES(AdmobAds::BannerPosition, {"TopCenter", AdmobAds::BannerPosition::TopCenter},
                  {"TopLeft", AdmobAds::BannerPosition::TopLeft},
                  {"TopRight", AdmobAds::BannerPosition::TopRight},
                  {"BottomCenter", AdmobAds::BannerPosition::BottomCenter},
                  {"BottomLeft", AdmobAds::BannerPosition::BottomLeft},
                  {"BottomRight", AdmobAds::BannerPosition::BottomRight});

void AdmobAds::Bind(engine::TypeBuilder<AdmobAds>& t) {
    t.field("showBannerInCurrentScene", &AdmobAds::showBannerInCurrentScene);
    t.field("bannerSize", &AdmobAds::bannerSize);
    t.field("bannerPosition", &AdmobAds::bannerPosition);
    t.op("ShowBanner", &AdmobAds::ShowBanner);
    t.op("RemoveBanner", &AdmobAds::RemoveBanner);
}

void AdmobAds::Awake() {
    // The last component created takes over the instance.
    Instance = this;
}

void AdmobAds::OnEnable() {
    // The setup runs once per component. Enabling it again does not bring back a banner that
    // OnDisable hid; that takes a call to ShowBanner.
    if (started_) return;
    started_ = true;
    kits::MobileAdsSdk::Get().Initialize([] {});
    // The ids must be read before any ad is created, because ShowBanner and requestAdInterstitial
    // pass them on.
    bannerId = AdsSettings::getAdmobBannerId();
    insterstitialId = AdsSettings::getAdmobInsterstitialId();
    if (showBannerInCurrentScene) StartRoutine(ShowBannerSoon());
}

void AdmobAds::OnDisable() {
    RemoveBanner();
}

engine::Routine AdmobAds::ShowBannerSoon() {
    // Waits 0.3 seconds of real time, so a time scale of 0 does not hold the banner back.
    co_await engine::WaitForSecondsRealtime(0.3f);
    ShowBanner();
}

kits::MobileAdsSdk::AdSize AdmobAds::MapSize(BannerSize size) {
    switch (size) {
        case BannerSize::IAPBanner:
            return kits::MobileAdsSdk::AdSize::IABBanner;
        case BannerSize::SmartBanner:
            return kits::MobileAdsSdk::AdSize::SmartBanner;
        // Covers Banner and any value without a case of its own.
        default:
            return kits::MobileAdsSdk::AdSize::Banner;
    }
}

kits::MobileAdsSdk::AdPosition AdmobAds::MapPosition(BannerPosition position) {
    using P = kits::MobileAdsSdk::AdPosition;
    switch (position) {
        case BannerPosition::TopLeft:
            return P::TopLeft;
        case BannerPosition::TopRight:
            return P::TopRight;
        case BannerPosition::BottomCenter:
            return P::Bottom;
        case BannerPosition::BottomLeft:
            return P::BottomLeft;
        case BannerPosition::BottomRight:
            return P::BottomRight;
        // TopCenter lands here, as does any value not listed above.
        default:
            return P::Top;
    }
}

void AdmobAds::ShowBanner() {
    // A banner shown again replaces the one before, which must not stay on screen.
    if (bannerView) bannerView->Hide();
    bannerView =
        kits::MobileAdsSdk::Get().CreateBanner(bannerId, MapSize(bannerSize), MapPosition(bannerPosition));
    bannerView->LoadAd();
    engine::Log::Info("Showing Banner Ad");
}

// Hides the view but keeps it; before the first banner there is nothing to hide. The next
// ShowBanner creates a new view instead of reusing this one.
void AdmobAds::RemoveBanner() {
    if (bannerView) bannerView->Hide();
}

// Replaces the interstitial held so far and starts loading; isInterstitialLoaded tells when the
// new one is ready.
void AdmobAds::requestAdInterstitial() {
    interstitial = kits::MobileAdsSdk::Get().CreateInterstitial(insterstitialId);
    interstitial->LoadAd();
}

// Without a loaded ad this call shows nothing and requests one instead, so a later call can show
// it.
void AdmobAds::ShowInsterstitial() {
    if (interstitial && interstitial->IsLoaded())
        interstitial->Show();
    else
        requestAdInterstitial();
    engine::Log::Info("Showing INterstitial");
}

bool AdmobAds::isInterstitialLoaded() {
    // Gives false, without touching the pointer, until a first interstitial has been requested.
    return interstitial && interstitial->IsLoaded();
}

}  // namespace roadside
