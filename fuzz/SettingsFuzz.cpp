// libFuzzer harness: the player's settings file, read, repaired and written back as the
// window does at start.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/PlayerSettings.h"
#include "engine/platform/Log.h"
#include "engine/store/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsole(false), true);
    (void)quiet;
    std::string error;
    auto j = engine::JsonText::Parse(std::string(reinterpret_cast<const char*>(data), size), "settings.json",
                                     &error);
    if (!j) return 0;
    app::PlayerSettings s;
    s.FromJson(*j);
    // What is written back must read back as itself.
    const nlohmann::json out = s.ToJson();
    app::PlayerSettings again;
    if (!again.FromJson(out).empty() || again.ToJson() != out) __builtin_trap();
    return 0;
}
