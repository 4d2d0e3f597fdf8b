/*
 * Runs the request, show and request-again cycle of a full-screen ad. Awake decides which copy
 * becomes Instance, and OnEnable then starts the SDK, reads the ad id and makes the first request.
 * After that the close callback keeps the cycle going by calling requestAdInterstitial again.
 */
#include "game/monetisation/AdmobInterstitial.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/monetisation/AdsSettings.h"
#include "kits/ads/MobileAdsSdk.h"

namespace roadside {

ENGINE_REGISTER(AdmobInterstitial);

void AdmobInterstitial::Bind(engine::TypeBuilder<AdmobInterstitial>& t) {
    t.op("requestAdInterstitial", &AdmobInterstitial::requestAdInterstitial);
    t.op("ShowInsterstitial", &AdmobInterstitial::ShowInsterstitial);
}

void AdmobInterstitial::Awake() {
    if (Instance && Instance.get() != this) {
        // The first copy keeps its loaded interstitial.
        leaving_ = true;
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void AdmobInterstitial::OnEnable() {
    // A copy that Awake marked as leaving must not start the SDK or request an ad. started_ limits
    // the setup to the first enable, so switching the object off and on keeps the ad already held.
    if (leaving_ || started_) return;
    started_ = true;
    world().DontDestroyOnLoad(&gameObject());
    kits::MobileAdsSdk::Get().Initialize([] {});
    insterstitialId = AdsSettings::getAdmobInsterstitialId();
    requestAdInterstitial();
}

void AdmobInterstitial::requestAdInterstitial() {
    interstitial = kits::MobileAdsSdk::Get().CreateInterstitial(insterstitialId);
    // The callback can outlive this component, so it captures a Ref and tests it instead of
    // capturing a bare this.
    engine::Ref<AdmobInterstitial> self(this);
    interstitial->OnAdClosed([self] {
        if (AdmobInterstitial* me = self.get()) me->requestAdInterstitial();
    });
    interstitial->LoadAd();
}

void AdmobInterstitial::ShowInsterstitial() {
    // With no loaded ad this call shows nothing; it requests a fresh one for a later call.
    if (interstitial && interstitial->IsLoaded())
        interstitial->Show();
    else
        requestAdInterstitial();
    engine::Log::Info("Showing INterstitial");
}

bool AdmobInterstitial::isInterstitialLoaded() {
    return interstitial && interstitial->IsLoaded();
}

}  // namespace roadside
