#pragma once

#include <functional>

namespace kits {

// One full-screen ad as the banner-and-interstitial network hands it out: loaded once,
// shown once. Main thread only.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    // Starts loading (an empty request: the game passes no targeting).
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows it when loaded; otherwise nothing happens.
    virtual void Show() = 0;
    // Called once the player has closed it.
    virtual void OnAdClosed(std::function<void()> listener) = 0;
};

}  // namespace kits
