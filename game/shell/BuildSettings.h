#pragma once

#include <string>

namespace engine {
class Resources;
}  // namespace engine

namespace roadside {

// Addresses that belong to the build rather than to the game: the developer's store page and
// the privacy-policy page, from the packaged "Build Settings" resource. The file is shared
// with the program (which takes the package identifier from it) and others, so keys this
// class does not know are left alone rather than refused.
class BuildSettings {
  public:
    static inline const std::string resourceName = "Build Settings";
    static inline const std::string defaultDeveloperStorePage = "https://www.example.com/roadside/games";
    static inline const std::string defaultPrivacyPolicyPage = "https://www.example.com/roadside/privacy";

    static inline const std::string defaultCrossPromotionBase = "http://127.0.0.1:8765/promo/";

    std::string developerStorePage = defaultDeveloperStorePage;
    std::string privacyPolicyPage = defaultPrivacyPolicyPage;
    // The cross-promotion document is this followed by the package identifier and ".json".
    std::string crossPromotionBaseUrl = defaultCrossPromotionBase;

    // Set by the program's --promo-base option; wins over the packaged value when not empty.
    static inline std::string crossPromotionBaseOverride;

    // The packaged values, or the defaults above for a key that is missing or not a text.
    static BuildSettings Load(const engine::Resources& resources);
    // From the running world's assets.
    static BuildSettings Current();
    // "market://details?id=" followed by the running application's package identifier.
    static std::string StorePageOfThisApp();
};

}  // namespace roadside
