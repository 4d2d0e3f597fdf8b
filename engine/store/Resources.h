#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/platform/Log.h"

namespace engine {

// Packaged files under the assets folder, and settings assets by resource name
// ("Game Settings" is assets/resources/Game Settings.json).
class Resources {
  public:
    explicit Resources(std::string assetsDir) : dir_(std::move(assetsDir)) {}

    const std::string& assetsDir() const { return dir_; }
    std::string Path(const std::string& relative) const { return dir_ + "/" + relative; }
    bool Exists(const std::string& relative) const;
    // Whether a path names something inside the folder: relative, and never climbing out of
    // it with "..". Paths that content gives (prefabs, sprites, clips) are read only then.
    static bool IsInside(const std::string& relative);
    std::optional<std::string> ReadText(const std::string& relative) const;
    // Null when absent, outside the folder or malformed; `error` says which.
    std::optional<nlohmann::json> LoadJson(const std::string& relative, std::string* error = nullptr) const;

    // Fills `settings` (already holding the built-in defaults) from the resource. An absent
    // or unreadable resource leaves the defaults, with a log line; returns whether it loaded.
    template <class R>
    bool LoadSettings(const std::string& resourceName, R& settings) const;

    // The assets folder: $ROADSIDE_ASSETS, next to the program (build tree or bin/), the
    // installed share/roadside/assets, then the source tree the program was built from.
    static std::string FindAssetsDir(const std::string& programPath);

  private:
    std::string dir_;
};

template <class R>
bool Resources::LoadSettings(const std::string& resourceName, R& settings) const {
    std::string error;
    auto j = LoadJson("resources/" + resourceName + ".json", &error);
    if (!j) {
        Log::Warning("Settings \"" + resourceName + "\" not loaded (" + error + "); using built-in defaults");
        return false;
    }
    R loaded = settings;
    LoadContext ctx;
    ctx.file = "resources/" + resourceName + ".json";
    FieldCodec<R>::Read(loaded, *j, ctx, resourceName);
    if (ctx.HasErrors()) {
        Log::Warning("Settings \"" + resourceName + "\" unreadable (" + ctx.Errors().front() +
                     "); using built-in defaults");
        return false;
    }
    settings = loaded;
    return true;
}

}  // namespace engine
