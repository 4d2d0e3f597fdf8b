#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kits/ads/InterstitialAd.h"

namespace roadside {

// Keeps one interstitial loaded for the whole run: a new one is requested whenever one is
// closed. One copy lives through every scene; copies that arrive later remove themselves.
class AdmobInterstitial : public engine::Component {
  public:
    static inline engine::Ref<AdmobInterstitial> Instance;

    static void Bind(engine::TypeBuilder<AdmobInterstitial>& t);

    void Awake() override;
    void OnEnable() override;

    void requestAdInterstitial();
    void ShowInsterstitial();
    bool isInterstitialLoaded();
    // Whether an interstitial is held at all (loaded or not).
    bool hasInterstitial() const { return interstitial != nullptr; }
    // The one held, for tests that check it survives a scene change.
    const kits::InterstitialAd* heldInterstitial() const { return interstitial.get(); }

  private:
    std::string insterstitialId;
    std::shared_ptr<kits::InterstitialAd> interstitial;
    bool leaving_ = false;
    bool started_ = false;
};

}  // namespace roadside
