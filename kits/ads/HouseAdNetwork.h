#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameTakeover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kits/ads/HouseAdSettings.h"
#include "kits/ads/MobileAdsSdk.h"
#include "kits/ads/VideoAdsSdk.h"

namespace engine {
class World;
class Image;
class Text;
}  // namespace engine

namespace kits {

// The desktop build's ad network: it shows the studio's own promotions from a local
// catalogue, as a banner strip, an interstitial card with a close button, and video cards
// (a timed full-screen card with a progress bar, with a skip button after a few seconds
// when skippable). While a card is up the game's frames stand still (the card is the world's
// FrameTakeover). Fill, load time and lengths come from HouseAdSettings.
class HouseAdNetwork : public MobileAdsSdk,
                       public VideoAdsSdk,
                       public engine::FrameTakeover,
                       public std::enable_shared_from_this<HouseAdNetwork> {
  public:
    enum class CardKind { None, Interstitial, SkippableVideo, PlainVideo, RewardedVideo };

    HouseAdNetwork(engine::World& world, HouseAdSettings settings, std::vector<HousePromotion> catalogue);
    ~HouseAdNetwork() override;

    // Settings and catalogue from the world's assets, or the settings from `settingsFile` (a
    // JSON file anywhere) when given; `adsOn` false (the player's choice) means no fill at all.
    // Null, with the reason in `error`, when the file given cannot be used.
    static std::shared_ptr<HouseAdNetwork> FromAssets(engine::World& world, bool adsOn,
                                                      const std::string& settingsFile, std::string& error);

    // --- banner and interstitial network ----------------------------------------------
    void Initialize(std::function<void()> done) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;

    // --- video network -------------------------------------------------------------------
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placement = "") override;
    void Show(const std::string& placement = "") override;
    void Show(const std::string& placement, ResultCallback result) override;

    void TakeoverFrame(float realDt) override;

    // --- state, for tests and the script runner ------------------------------------------
    CardKind cardShowing() const { return card_; }
    const HouseAdSettings& settings() const { return settings_; }
    // The banner strip's object (null when no banner is up).
    engine::GameObject* bannerObject() const { return banner_.get(); }
    // The card's root object (null when no card is up).
    engine::GameObject* cardObject() const { return cardRoot_.get(); }

    // Closes an interstitial card (its close button).
    void CloseCard();
    // Skips a video card (its skip button); ignored while the button is not there.
    void SkipVideo();

    // Layout in canvas units (1280 x 720 reference) of a banner: size and the anchor corner.
    static engine::Vec2 BannerSizeOf(AdSize size);

  private:
    class HouseInterstitial;
    class HouseBanner;
    friend class HouseInterstitial;
    friend class HouseBanner;

    double Now() const;
    const HousePromotion& NextPromotion();
    engine::GameObject* Canvas();
    void ShowBanner(HouseBanner& banner);
    void HideBanner(const HouseBanner* banner);
    void OpenCard(CardKind kind, std::function<void()> onClosed, ResultCallback result);
    void EndCard(VideoAdsSdk::ShowResult result);

    engine::World& world_;
    HouseAdSettings settings_;
    std::vector<HousePromotion> catalogue_;
    size_t nextPromotion_ = 0;
    double videoReadyAt_ = -1;  // <0: not started

    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::GameObject> banner_;
    const HouseBanner* bannerOwner_ = nullptr;

    CardKind card_ = CardKind::None;
    engine::Ref<engine::GameObject> cardRoot_;
    engine::Ref<engine::Image> progressFill_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> skipButton_;
    float cardElapsed_ = 0;
    std::function<void()> onClosed_;
    ResultCallback result_;
};

}  // namespace kits
