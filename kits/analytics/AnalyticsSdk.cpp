/*
 * Owns the single analytics service; Install destroys the previous one, so a reference from Get
 * must not be kept past the next Install.
 */
#include "kits/analytics/AnalyticsSdk.h"

#include "kits/analytics/RecordingAnalytics.h"

namespace kits {

namespace {
std::unique_ptr<AnalyticsSdk>& installed() {
    static std::unique_ptr<AnalyticsSdk> sdk;
    return sdk;
}
}  // namespace

AnalyticsSdk& AnalyticsSdk::Get() {
    if (!installed()) installed() = std::make_unique<RecordingAnalytics>();
    return *installed();
}

void AnalyticsSdk::Install(std::unique_ptr<AnalyticsSdk> sdk) {
    installed() = std::move(sdk);
}

}  // namespace kits
