/*
 * Keeps the one installed video network; with none, Get creates a RecordingAds of its own,
 * separate from the one MobileAdsSdk creates.
 */
#include "kits/ads/VideoAdsSdk.h"

#include "kits/ads/RecordingAds.h"

namespace kits {

namespace {
std::shared_ptr<VideoAdsSdk>& installed() {
    static std::shared_ptr<VideoAdsSdk> sdk;
    return sdk;
}
}  // namespace

VideoAdsSdk& VideoAdsSdk::Get() {
    if (!installed()) installed() = std::make_shared<RecordingAds>();
    return *installed();
}

void VideoAdsSdk::Install(std::shared_ptr<VideoAdsSdk> sdk) {
    installed() = std::move(sdk);
}

}  // namespace kits
