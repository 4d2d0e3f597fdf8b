#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kits/ads/MobileAdsSdk.h"
#include "kits/ads/VideoAdsSdk.h"

namespace kits {

// Both ad networks as tests need them: nothing is drawn, every call is written down, and the
// test decides what is filled and how a video ends.
class RecordingAds : public MobileAdsSdk, public VideoAdsSdk {
  public:
    class Interstitial : public InterstitialAd, public std::enable_shared_from_this<Interstitial> {
      public:
        Interstitial(RecordingAds& owner, std::string id) : adUnitId(std::move(id)), owner_(owner) {}
        void LoadAd() override;
        bool IsLoaded() const override { return loaded; }
        void Show() override;
        void OnAdClosed(std::function<void()> listener) override {
            closedListeners.push_back(std::move(listener));
        }
        // The player closes it.
        void Close();

        std::string adUnitId;
        int loads = 0;
        int shows = 0;
        bool loaded = false;
        bool showing = false;
        std::vector<std::function<void()>> closedListeners;

      private:
        RecordingAds& owner_;
    };

    class Banner : public BannerView {
      public:
        Banner(std::string id, AdSize s, AdPosition p) : adUnitId(std::move(id)), size(s), position(p) {}
        void LoadAd() override {
            ++loads;
            showing = true;
        }
        void Hide() override { showing = false; }
        bool IsShowing() const override { return showing; }

        std::string adUnitId;
        AdSize size;
        AdPosition position;
        int loads = 0;
        bool showing = false;
    };

    struct VideoShow {
        std::string placement;
        bool withResult = false;
    };

    // --- banner and interstitial network ----------------------------------------------
    void Initialize(std::function<void()> done) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;

    // --- video network -------------------------------------------------------------------
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placement = "") override { return videoReady; }
    void Show(const std::string& placement = "") override;
    void Show(const std::string& placement, ResultCallback result) override;
    // Ends the video that is showing with `r` (a video without a result just ends).
    void EndVideo(ShowResult r);

    // --- what the test sets --------------------------------------------------------------
    bool fillInterstitials = true;  // a load fills at once
    bool videoReady = false;

    // --- what was asked ------------------------------------------------------------------
    int mobileInitializations = 0;
    std::vector<std::string> videoInitializations;  // game ids
    bool videoTestMode = true;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<VideoShow> videoShows;
    ResultCallback pendingResult;
    bool videoShowing = false;
};

}  // namespace kits
