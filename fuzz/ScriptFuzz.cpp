// libFuzzer harness: a script for the script runner, played on the small fixture scene with
// a cap on the frames it may step (a script may ask for hours of game time).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"

namespace {
const std::string kFixture = std::string(ROADSIDE_SOURCE_DIR) + "/tests/fixtures/scenes/ScriptFixture.json";

engine::World& TheWorld() {
    static engine::World* world = [] {
        engine::Log::SetConsole(false);
        engine::WorldOptions o;
        o.assetsDir = ROADSIDE_SOURCE_ASSETS;
        o.headless = true;
        return new engine::World(o);
    }();
    return *world;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    engine::World& world = TheWorld();
    if (!world.sceneManager().LoadNow(kFixture)) __builtin_trap();
    std::ostringstream out;
    app::ScriptRunner runner(world, out);
    runner.SetFrameLimit(120);
    const int rc = runner.RunText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script");
    // Every run ends with its count line and an exit status that agrees with it.
    const std::string text = out.str();
    if (text.find(" passed, ") == std::string::npos || (rc == 0) != (runner.failed() == 0)) __builtin_trap();
    return 0;
}
