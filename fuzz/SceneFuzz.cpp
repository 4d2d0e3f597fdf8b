// libFuzzer harness: a scene or prefab file's text, loaded against the real assets folder.
// A text with "objects" is a scene; any other is a prefab that a scene places twice.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/JsonText.h"
#include "engine/store/Resources.h"

namespace fs = std::filesystem;

namespace {

// An assets folder that is the real one with a prefab of the fuzzer's beside the real ones.
std::string MakeAssets() {
    const fs::path real = ROADSIDE_SOURCE_ASSETS;
    const fs::path dir = fs::temp_directory_path() / ("roadside-fuzz-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "prefabs");
    for (const auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "prefabs")
            fs::create_directory_symlink(e.path(), dir / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "prefabs"))
        fs::create_symlink(e.path(), dir / "prefabs" / e.path().filename());
    return dir.string();
}

engine::World& TheWorld() {
    static engine::World* world = [] {
        engine::Log::SetConsole(false);
        engine::WorldOptions o;
        o.assetsDir = MakeAssets();
        o.headless = true;
        return new engine::World(o);
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World& world = TheWorld();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto doc = engine::JsonText::Parse(text, "fuzz.json", &error);
    if (!doc) return 0;
    nlohmann::json scene;
    if (doc->is_object() && doc->contains("objects")) {
        scene = std::move(*doc);
    } else {
        std::ofstream(world.resources().Path("prefabs/Fuzz.json"), std::ios::binary | std::ios::trunc)
            << text;
        scene = {{"objects",
                  {{{"prefab", "prefabs/Fuzz.json"}}, {{"prefab", "prefabs/Fuzz.json"}, {"name", "Again"}}}}};
    }
    if (world.sceneManager().LoadNow("Fuzz", &scene)) world.StepFrames(2);
    return 0;
}
