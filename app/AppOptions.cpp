/*
 * Turns argv into an AppOptions and settles where its files live, in two calls that have to run in
 * that order. Parse binds most options straight to the members, so an option left out keeps the
 * member's initial value, and turns CLI11's parse errors into an exit status. PrepareDirectories
 * then reads the dataDir that Parse left, where empty means that the environment decides, and
 * creates both directories.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>

namespace app {

namespace fs = std::filesystem;

namespace {
// A whole number within [lo, hi], told in words when it is not (CLI11's own range check
// prints the limits of a double, three hundred digits long).
CLI::Validator WholeNumber(unsigned long long lo, unsigned long long hi) {
    const std::string range = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            // Signs, spaces and decimal points fail the digit test, so "1.5" gets the worded
            // message. For the seed, 4294967295 passes and 4294967296 is told that it is out of
            // range.
            if (text.empty() || text.size() > 20 || !std::all_of(text.begin(), text.end(), ::isdigit))
                return "\"" + text + "\" is not " + range;
            const unsigned long long v = std::stoull(text);
            if (v < lo || v > hi) return text + " is out of range: it must be " + range;
            return {};
        },
        range);
}
}  // namespace

int AppOptions::Parse(int argc, char** argv) {
    CLI::App cli{"Roadside: run a roadside fuel station."};
    cli.set_version_flag("--version", std::string("roadside ") + ROADSIDE_VERSION);
    // Reaches dataDir only after a successful parse, while the other options land in their members
    // as CLI11 reads them.
    std::string dataDirOpt;
    cli.add_option("--data-dir", dataDirOpt,
                   "keep the store, settings and screenshots in DIR (portable install)");
    cli.add_option("--scene", scene, "start in scene NAME instead of StartupLoading");
    cli.add_option("--seed", seed, "seed of the random source (same seed, same game)")
        ->check(WholeNumber(0, std::numeric_limits<uint32_t>::max()));
    cli.add_flag("--fresh", fresh,
                 "start from an empty store (the old one is kept as store.sqlite.before-fresh, -2, -3, ...)");
    cli.add_flag("--headless", headless, "run without window or sound on a fixed 60 fps clock");
    cli.add_option("--frames", frames, "run N frames, then exit")
        ->check(WholeNumber(0, std::numeric_limits<int>::max()));
    cli.add_option("--script", script, "drive the game with a script; exit 0 when every expectation held")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", screenshot, "write a PNG of the window after the last frame");
    cli.add_flag("--stats", stats, "show frame time in the window");
    cli.add_option("--ad-settings", adSettings,
                   "house-ad settings (fill, load time, video lengths) from FILE; headless runs show no ads "
                   "without it")
        ->check(CLI::ExistingFile);
    cli.add_option("--promo-base", promoBase,
                   "fetch the cross-promotion document from URL + package id + \".json\" (http or https)")
        ->check([](const std::string& url) -> std::string {
            if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return {};
            return "the promotion address must start with http:// or https://";
        });
    try {
        cli.parse(argc, argv);
        // This rule spans two options, so it waits until both are parsed. It throws inside the try
        // so that the refusal leaves by the same path as CLI11's own errors.
        if (headless && !screenshot.empty())
            throw CLI::ValidationError(
                "--screenshot", "needs a window, and --headless runs without one; drop one of the two");
    } catch (const CLI::ParseError& e) {
        // --help and --version also arrive as exceptions: exit prints their text and gives 0, but
        // a non-zero status for a bad option.
        return cli.exit(e);
    }
    dataDir = dataDirOpt;
    return -1;
}

bool AppOptions::PrepareDirectories(std::string& error) {
    auto fromEnv = [](const char* var, const char* fallback) -> fs::path {
        // A variable set to nothing counts as unset. With XDG_DATA_HOME=/srv/x the result is
        // /srv/x/roadside; without it and with HOME=/home/user it is
        // /home/user/.local/share/roadside.
        if (const char* v = std::getenv(var); v && *v) return fs::path(v) / "roadside";
        const char* home = std::getenv("HOME");
        return fs::path(home && *home ? home : "/tmp") / fallback / "roadside";
    };
    // A directory named by the player is used as it stands, with no "roadside" added, and holds
    // the settings as well.
    if (!dataDir.empty())
        configDir = dataDir;
    else {
        dataDir = fromEnv("XDG_DATA_HOME", ".local/share").string();
        configDir = fromEnv("XDG_CONFIG_HOME", ".config").string();
    }
    std::error_code ec;
    // A directory that is already there leaves ec clear, so only a real failure stops the loop.
    for (const std::string& d : {dataDir, configDir}) {
        fs::create_directories(d, ec);
        if (ec) {
            error = "cannot create " + d + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace app
