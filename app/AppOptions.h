#pragma once

#include <cstdint>
#include <string>

namespace app {

// The `roadside` program's command line (a public interface: extend it, never change what
// an option means).
struct AppOptions {
    std::string dataDir;    // store, screenshots, device id, analytics log
    std::string configDir;  // player settings
    std::string scene = "StartupLoading";
    uint32_t seed = 1;
    bool fresh = false;
    bool headless = false;
    int frames = -1;  // -1: not given
    std::string script;
    std::string screenshot;
    bool stats = false;
    std::string promoBase;
    std::string adSettings;  // house-ad settings file; empty: packaged (windowed) or no fill (headless)  //
                             // cross-promotion base address; empty: the build's own

    // Parses argv; returns -1 to go on, or the exit status to leave with (--help, --version,
    // bad options).
    int Parse(int argc, char** argv);
    // Fills the data and config directories from --data-dir or the XDG variables and makes them.
    bool PrepareDirectories(std::string& error);
};

}  // namespace app
