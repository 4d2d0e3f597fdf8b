/*
 * Builds the addresses the game opens from defaults, a JSON resource and an optional override,
 * with the override strongest for the cross-promotion address.
 */
#include "game/shell/BuildSettings.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/Resources.h"

namespace roadside {

BuildSettings BuildSettings::Load(const engine::Resources& resources) {
    BuildSettings s;
    std::string error;
    auto j = resources.LoadJson("resources/" + resourceName + ".json", &error);
    // Applied before the early return so that the override holds even when the file cannot be
    // loaded.
    if (!crossPromotionBaseOverride.empty()) s.crossPromotionBaseUrl = crossPromotionBaseOverride;
    if (!j || !j->is_object()) {
        engine::Log::Warning("Build settings not loaded (" + (error.empty() ? "not an object" : error) +
                             "); using built-in addresses");
        return s;
    }
    // A missing key keeps the default silently; a value of another type keeps it with a warning.
    auto take = [&](const char* key, std::string& into) {
        if (!j->contains(key)) return;
        if ((*j)[key].is_string())
            into = (*j)[key].get<std::string>();
        else
            engine::Log::Warning(std::string("Build settings: ") + key +
                                 " is not a text; using the built-in one");
    };
    take("developerStorePage", s.developerStorePage);
    take("privacyPolicyPage", s.privacyPolicyPage);
    take("crossPromotionBaseUrl", s.crossPromotionBaseUrl);
    // Repeated because the file's own value may just have replaced the override.
    if (!crossPromotionBaseOverride.empty()) s.crossPromotionBaseUrl = crossPromotionBaseOverride;
    return s;
}

// Reads the resource anew on each call, so callers should keep the result.
BuildSettings BuildSettings::Current() {
    return Load(engine::World::Current().resources());
}

std::string BuildSettings::StorePageOfThisApp() {
    return "market://details?id=" + engine::World::Current().platform().PackageIdentifier();
}

}  // namespace roadside
