/*
 * Keeps the one installed banner and interstitial network for Get to hand out. After
 * Install(nullptr), the next Get builds the never-filling default again.
 */
#include "kits/ads/MobileAdsSdk.h"

#include "kits/ads/RecordingAds.h"

namespace kits {

namespace {
std::shared_ptr<MobileAdsSdk>& installed() {
    static std::shared_ptr<MobileAdsSdk> sdk;
    return sdk;
}
}  // namespace

MobileAdsSdk& MobileAdsSdk::Get() {
    if (!installed()) {
        auto none = std::make_shared<RecordingAds>();
        none->fillInterstitials = false;
        installed() = none;
    }
    return *installed();
}

void MobileAdsSdk::Install(std::shared_ptr<MobileAdsSdk> sdk) {
    installed() = std::move(sdk);
}

}  // namespace kits
