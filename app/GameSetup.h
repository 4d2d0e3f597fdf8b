#pragma once

#include <string>

#include "engine/core/World.h"

namespace app {

struct AppOptions;

// Puts the program's real services into a world: the SQLite store in the data directory,
// the desktop platform, and (with a window) the sound device.
class GameSetup {
  public:
    static engine::WorldOptions WorldOptionsFor(const AppOptions& opts, const std::string& programPath);
    static bool Install(engine::World& world, const AppOptions& opts, std::string& error);
    // Takes the ad networks and the analytics backend away again, before the world ends.
    static void Uninstall();
    // Opens the sound device; without one the silent backend stays (with a log line).
    static void InstallSound(engine::World& world);
};

}  // namespace app
