#include "app/GameSetup.h"

#include "app/AppOptions.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/Resources.h"
#include "engine/store/SqliteStore.h"

namespace app {

namespace {
// The package identifier travels with the build's settings file. The file also holds the
// addresses the menus open (the game reads those itself); they are listed here so the file
// stays valid for this record.
struct BuildIdentity {
    std::string packageIdentifier = "com.roadside.fuelstation";
    std::string developerStorePage;
    std::string privacyPolicyPage;
    static void Bind(engine::RecordBuilder<BuildIdentity>& r) {
        r.field("packageIdentifier", &BuildIdentity::packageIdentifier);
        r.field("developerStorePage", &BuildIdentity::developerStorePage);
        r.field("privacyPolicyPage", &BuildIdentity::privacyPolicyPage);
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
    if (opts.headless) world.SetPlatform(std::make_unique<engine::RecordingPlatform>(opts.dataDir, id.packageIdentifier));
    else world.SetPlatform(std::make_unique<engine::DesktopPlatform>(opts.dataDir, id.packageIdentifier));
    return true;
}

void GameSetup::InstallSound(engine::World& world) {
    if (auto mixer = engine::MixerAudio::Create()) world.SetAudio(std::move(mixer));
    else {
        engine::Log::Info("No sound device; playing silently");
        world.SetAudio(std::make_unique<engine::SilentAudio>());
    }
}

}  // namespace app
