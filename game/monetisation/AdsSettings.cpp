/*
 * Loads the ad identifiers once and serves them from a cached instance. Getters and setters both
 * go through Instance(), so whichever runs first triggers the load. The setters change the copy in
 * memory and write nothing back to the asset, so their changes last until Reset.
 */
#include "game/monetisation/AdsSettings.h"

#include "engine/core/World.h"
#include "engine/store/Resources.h"

namespace roadside {

void AdsSettings::Bind(engine::RecordBuilder<AdsSettings>& r) {
    r.field("packageVersionName", &AdsSettings::packageVersionName);
    r.field("vidnetAppId", &AdsSettings::vidnetAppId);
    r.field("AdMobBannerId", &AdsSettings::AdMobBannerId);
    r.field("AdMobInsterstitialId", &AdsSettings::AdMobInsterstitialId);
    r.field("adColonyAppId", &AdsSettings::adColonyAppId);
    r.field("adColonyZoneId", &AdsSettings::adColonyZoneId);
}

AdsSettings AdsSettings::Load(const engine::Resources& resources) {
    // Starts from the placeholder labels given in the class, so a field that LoadSettings does not
    // fill keeps its label.
    AdsSettings s;
    resources.LoadSettings(adsSettingsAssetName, s);
    return s;
}

AdsSettings& AdsSettings::Instance() {
    if (!instance) {
        // Settings may be asked for before a world exists; the packaged assets are then opened
        // directly. Load returns by value, so the temporary Resources can go at the end of its
        // block. The choice is made once: a world created later does not cause a reload.
        if (engine::World::HasCurrent()) {
            instance = std::make_unique<AdsSettings>(Load(engine::World::Current().resources()));
        } else {
            engine::Resources packaged(engine::Resources::FindAssetsDir(""));
            instance = std::make_unique<AdsSettings>(Load(packaged));
        }
    }
    return *instance;
}

// This and the other getters return a reference into the cached instance. A later setter changes
// the string behind it, and Reset leaves it dangling, so copy the value if it must be kept.
const std::string& AdsSettings::getVidnetAppId() {
    return Instance().vidnetAppId;
}
const std::string& AdsSettings::getAdmobBannerId() {
    return Instance().AdMobBannerId;
}
const std::string& AdsSettings::getAdmobInsterstitialId() {
    return Instance().AdMobInsterstitialId;
}
const std::string& AdsSettings::getAdColonyAppId() {
    return Instance().adColonyAppId;
}
const std::string& AdsSettings::getAdColonyZoneId() {
    return Instance().adColonyZoneId;
}
const std::string& AdsSettings::getPackageVersion() {
    return Instance().packageVersionName;
}

namespace {
void AssignIfDifferent(std::string& field, const std::string& id) {
    if (field != id) field = id;
}
}  // namespace

void AdsSettings::SetVidnetAppId(const std::string& id) {
    AssignIfDifferent(Instance().vidnetAppId, id);
}
void AdsSettings::SetAdmobBannerId(const std::string& id) {
    AssignIfDifferent(Instance().AdMobBannerId, id);
}
void AdsSettings::SetAdmobInsterstitialId(const std::string& id) {
    AssignIfDifferent(Instance().AdMobInsterstitialId, id);
}
void AdsSettings::SetAdColonyAppId(const std::string& id) {
    AssignIfDifferent(Instance().adColonyAppId, id);
}
void AdsSettings::SetAdColonyZoneId(const std::string& id) {
    AssignIfDifferent(Instance().adColonyZoneId, id);
}

}  // namespace roadside
