/*
 * Stands in for both ad networks by keeping counters, lists and flags that a test reads and sets
 * directly. An interstitial goes from loaded to showing to closed, and a call made out of that
 * order does nothing. A video starts with Show and lasts until the test calls EndVideo.
 */
#include "kits/ads/RecordingAds.h"

namespace kits {

void RecordingAds::Interstitial::LoadAd() {
    ++loads;
    // The fill is decided here, so changing fillInterstitials later affects only the next load.
    loaded = owner_.fillInterstitials;
}

void RecordingAds::Interstitial::Show() {
    if (!loaded) return;
    ++shows;
    showing = true;
    loaded = false;  // an interstitial is shown once
}

void RecordingAds::Interstitial::Close() {
    if (!showing) return;
    // A listener may drop the last handle to this ad (it asks for the next one).
    auto keep = shared_from_this();
    showing = false;
    // Runs over a copy, since a listener may add another one and reallocate the vector.
    auto listeners = closedListeners;
    for (auto& l : listeners)
        if (l) l();
}

void RecordingAds::Initialize(std::function<void()> done) {
    ++mobileInitializations;
    if (done) done();
}

std::shared_ptr<InterstitialAd> RecordingAds::CreateInterstitial(const std::string& adUnitId) {
    auto ad = std::make_shared<Interstitial>(*this, adUnitId);
    interstitials.push_back(ad);
    return ad;
}

std::shared_ptr<BannerView> RecordingAds::CreateBanner(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) {
    auto b = std::make_shared<Banner>(adUnitId, size, position);
    banners.push_back(b);
    return b;
}

void RecordingAds::Initialize(const std::string& gameId, bool testMode) {
    videoInitializations.push_back(gameId);
    videoTestMode = testMode;
}

void RecordingAds::Show(const std::string& placement) {
    videoShows.push_back({placement, false});
    pendingResult = nullptr;
    videoShowing = true;
}

void RecordingAds::Show(const std::string& placement, ResultCallback result) {
    videoShows.push_back({placement, true});
    pendingResult = std::move(result);
    videoShowing = true;
}

void RecordingAds::EndVideo(ShowResult r) {
    videoShowing = false;
    // Cleared before the call, so a callback that shows the next video keeps its new result.
    auto cb = std::move(pendingResult);
    pendingResult = nullptr;
    if (cb) cb(r);
}

}  // namespace kits
