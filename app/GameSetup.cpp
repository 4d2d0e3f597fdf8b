#include "app/GameSetup.h"

#include "app/AppOptions.h"
#include "app/PlayerSettings.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/Resources.h"
#include "engine/store/SqliteStore.h"
#include "game/shell/BuildSettings.h"
#include "kits/ads/HouseAdNetwork.h"
#include "kits/ads/MobileAdsSdk.h"
#include "kits/ads/VideoAdsSdk.h"
#include "kits/analytics/AnalyticsSdk.h"
#include "kits/analytics/JsonLinesAnalytics.h"
#include "kits/analytics/RecordingAnalytics.h"

namespace app {

namespace {
// The package identifier travels with the build's settings file. The file also holds the
// addresses the menus open (the game reads those itself); they are listed here so the file
// stays valid for this record.
struct BuildIdentity {
    std::string packageIdentifier = "com.roadside.fuelstation";
    std::string developerStorePage;
    std::string privacyPolicyPage;
    std::string crossPromotionBaseUrl;
    static void Bind(engine::RecordBuilder<BuildIdentity>& r) {
        r.field("packageIdentifier", &BuildIdentity::packageIdentifier);
        r.field("developerStorePage", &BuildIdentity::developerStorePage);
        r.field("privacyPolicyPage", &BuildIdentity::privacyPolicyPage);
        r.field("crossPromotionBaseUrl", &BuildIdentity::crossPromotionBaseUrl);
    }
};
}  // namespace

engine::WorldOptions GameSetup::WorldOptionsFor(const AppOptions& opts, const std::string& programPath) {
    engine::WorldOptions wo;
    wo.assetsDir = engine::Resources::FindAssetsDir(programPath);
    wo.dataDir = opts.dataDir;
    wo.seed = opts.seed;
    wo.headless = opts.headless;
    wo.inMemoryStore = false;
    return wo;
}

bool GameSetup::Install(engine::World& world, const AppOptions& opts, std::string& error) {
    if (opts.fresh) {
        std::string movedTo;
        if (!engine::SqliteStore::KeepAsideForFresh(opts.dataDir, &movedTo, &error)) return false;
        if (!movedTo.empty()) engine::Log::Info("Fresh start: the old store is kept as " + movedTo);
    }
    auto store = engine::SqliteStore::Open(opts.dataDir, &error);
    if (!store) return false;
    world.SetStore(std::move(store));
    // Kept across scenes, so a store that stops saving is told to the player wherever it happens.
    engine::SceneLoader notice(world);
    if (!notice.InstantiatePrefab("prefabs/ui/SaveNotice.json", world.persistentScene()))
        engine::Log::Warning("The save notice could not be built: " + notice.ErrorText());

    BuildIdentity id;
    world.resources().LoadSettings("Build Settings", id);
    // Headless runs (scripts, tools) record what the game asks of the device instead of
    // opening a browser on the tester's desktop.
    if (opts.headless) {
        auto recording = std::make_unique<engine::RecordingPlatform>(opts.dataDir, id.packageIdentifier);
        // The install's own id all the same, so a tester's events carry the id of the install.
        recording->SetDeviceUniqueIdentifier(
            engine::DesktopPlatform(opts.dataDir, id.packageIdentifier).DeviceUniqueIdentifier());
        world.SetPlatform(std::move(recording));
    } else {
        world.SetPlatform(std::make_unique<engine::DesktopPlatform>(opts.dataDir, id.packageIdentifier));
    }

    if (!opts.promoBase.empty()) roadside::BuildSettings::crossPromotionBaseOverride = opts.promoBase;

    // The player's choices about ads and analytics (the window runner reads the rest).
    PlayerSettings player;
    player.Load(opts.configDir);
    // Headless runs are tests and tools: an ad takes the screen for seconds, so they show
    // ads only when a script asks for them with its own settings file.
    const bool adsOn = player.showAds && (!opts.headless || !opts.adSettings.empty());
    auto ads = kits::HouseAdNetwork::FromAssets(world, adsOn, opts.adSettings, error);
    if (!ads) return false;
    kits::MobileAdsSdk::Install(ads);
    kits::VideoAdsSdk::Install(ads);
    if (player.sendAnalytics) {
        kits::JsonLinesAnalytics::Options o;
        o.uploadUrl = player.analyticsUploadUrl;
        kits::AnalyticsSdk::Install(std::make_unique<kits::JsonLinesAnalytics>(opts.dataDir, o));
    } else {
        kits::AnalyticsSdk::Install(std::make_unique<kits::RecordingAnalytics>());
    }
    return true;
}

void GameSetup::Uninstall() {
    // The ad network refers to the world and the analytics file is closed here, while both
    // are still alive.
    kits::MobileAdsSdk::Install(nullptr);
    kits::VideoAdsSdk::Install(nullptr);
    kits::AnalyticsSdk::Install(nullptr);
}

void GameSetup::InstallSound(engine::World& world) {
    if (auto mixer = engine::MixerAudio::Create())
        world.SetAudio(std::move(mixer));
    else {
        engine::Log::Info("No sound device; playing silently");
        world.SetAudio(std::make_unique<engine::SilentAudio>());
    }
}

}  // namespace app
