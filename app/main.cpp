// The `roadside` program: the game in a window, or headless for scripts and tools.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "app/PlayerPreferences.h"
#include "app/ScriptRunner.h"
#include "app/WindowRunner.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirLock.h"
#include "engine/scene/SceneManager.h"

int main(int argc, char** argv) {
    app::AppOptions opts;
    if (int rc = opts.Parse(argc, argv); rc >= 0) return rc;
    std::string error;
    if (!opts.PrepareDirectories(error)) {
        std::fprintf(stderr, "roadside: %s\n", error.c_str());
        return 1;
    }
    // Held until the process ends: a second copy on the same directory would write over
    // this one's progress, so it says so and leaves before touching the store.
    bool busy = false;
    auto lock = engine::DataDirLock::Acquire(opts.dataDir, &busy, &error);
    if (!lock) {
        std::fprintf(stderr, "roadside: %s\n", error.c_str());
        return busy ? 3 : 1;
    }

    engine::World world(app::GameSetup::WorldOptionsFor(opts, argc > 0 ? argv[0] : ""));
    // Declared after the world, so it runs first on every way out.
    struct Services {
        ~Services() { app::GameSetup::Uninstall(); }
    } services;
    if (!app::GameSetup::Install(world, opts, error)) {
        std::fprintf(stderr, "roadside: %s\n", error.c_str());
        return 1;
    }

    // The player's settings screen reads and writes the same file the window uses.
    auto ownedPreferences = std::make_unique<app::PlayerPreferences>(world, opts.configDir);
    app::PlayerPreferences& preferences = *ownedPreferences;
    world.SetPreferences(std::move(ownedPreferences));

    std::unique_ptr<app::WindowRunner> window;
    if (!opts.headless) {
        app::WindowOptions wo;
        wo.frames = opts.frames < 0 ? 0 : opts.frames;
        wo.screenshot = opts.screenshot;
        wo.configDir = opts.configDir;
        wo.stats = opts.stats;
        wo.settings = &preferences.settings();
        window = std::make_unique<app::WindowRunner>(world, wo);
        if (!window->Open()) return 1;
        app::GameSetup::InstallSound(world);
    }
    preferences.Apply();

    if (!world.sceneManager().LoadNow(opts.scene)) {
        std::fprintf(stderr, "roadside: %s\n", world.sceneManager().lastError().c_str());
        // A script's caller reads the closing count line; a run that could not start failed.
        if (!opts.script.empty())
            std::cout << "FAIL line 0: --scene " << opts.scene << " -- not loaded\n0 passed, 1 failed"
                      << std::endl;
        return 1;
    }

    if (!opts.script.empty()) {
        app::ScriptRunner runner(world, std::cout);
        return runner.RunFile(opts.script);
    }
    if (window) return window->Run();
    world.StepFrames(opts.frames < 0 ? 1 : opts.frames);
    return 0;
}
