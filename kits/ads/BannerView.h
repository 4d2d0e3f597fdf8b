#pragma once

namespace kits {

// A banner strip at a fixed place of the screen.
class BannerView {
  public:
    virtual ~BannerView() = default;
    // Loads the banner; it shows as soon as it has been filled.
    virtual void LoadAd() = 0;
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;
};

}  // namespace kits
