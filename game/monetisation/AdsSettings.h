#pragma once

#include <memory>
#include <string>

#include "engine/core/TypeBuilder.h"

namespace engine {
class Resources;
}  // namespace engine

namespace roadside {

// The ad networks' identifiers: a settings asset packaged with the game ("Ads Settings").
// One instance per process, loaded on first use; without a usable asset the placeholder
// labels below are the identifiers.
class AdsSettings {
  public:
    static inline const std::string vidnetExampleAppIDLabel = "VIDNET_APP_ID";
    static inline const std::string adMobExampleBannerLabel = "ADMOB_BANNER_ID";
    static inline const std::string admobExampleInsterstitialLabel = "ADMOB_INSTERSTITIAL_ID";
    static inline const std::string adColonyExampleAppIdLabel = "ADCOLONY_APP_ID";
    static inline const std::string adColonyExampleZoneLabel = "ADCOLONY_ZONE_ID";
    static inline const std::string adsSettingsAssetName = "Ads Settings";
    static inline bool credentialsWarning = false;

    std::string packageVersionName = "Version 1.09 beta 1";
    std::string vidnetAppId = vidnetExampleAppIDLabel;
    std::string AdMobBannerId = adMobExampleBannerLabel;
    std::string AdMobInsterstitialId = admobExampleInsterstitialLabel;
    std::string adColonyAppId = adColonyExampleAppIdLabel;
    std::string adColonyZoneId = adColonyExampleZoneLabel;

    static void Bind(engine::RecordBuilder<AdsSettings>& r);

    static const std::string& getVidnetAppId();
    static const std::string& getAdmobBannerId();
    static const std::string& getAdmobInsterstitialId();
    static const std::string& getAdColonyAppId();
    static const std::string& getAdColonyZoneId();
    static const std::string& getPackageVersion();

    // For authoring tools; each assigns only when the value differs.
    static void SetVidnetAppId(const std::string& id);
    static void SetAdmobBannerId(const std::string& id);
    static void SetAdmobInsterstitialId(const std::string& id);
    static void SetAdColonyAppId(const std::string& id);
    static void SetAdColonyZoneId(const std::string& id);

    // The asset as found in `resources`, or the defaults. Does not touch the cached instance.
    static AdsSettings Load(const engine::Resources& resources);
    // Forgets the cached instance (tests that swap assets).
    static void Reset() { instance.reset(); }

  private:
    static AdsSettings& Instance();
    static inline std::unique_ptr<AdsSettings> instance;
};

}  // namespace roadside
