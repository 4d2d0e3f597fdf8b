#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {

// The player's own preferences for this machine (sound levels, mouse, view, window, key and
// controller bindings), kept as settings.json in the config directory. Progress lives in the
// store instead; these never travel with a save.
//
// Each setting is declared once, in PlayerSettings.cpp, with its key, default, range and help
// text; reading, writing and repairing all follow those declarations. A missing file means
// defaults. A value of the wrong type or out of range falls back to its default with a log
// line; a file that is not JSON at all is kept aside as settings.json.broken (then
// .broken-2, ...: an earlier kept copy is never overwritten). The file is
// written back (atomically) when something changed.
class PlayerSettings {
  public:
    // Sound.
    float masterVolume = 1;
    float musicVolume = 1;
    float effectsVolume = 1;
    bool muteInBackground = true;
    // Looking around.
    float mouseSensitivity = 1;  // times the engine's base mouse sensitivity
    bool invertLook = false;
    float fieldOfView = 0;  // degrees for the player's camera; 0 keeps the scene's own
    bool headBob = true;
    // Window.
    bool fullscreen = false;
    bool vsync = true;
    int frameCap = 60;  // frames a second at most; 0 for no cap
    bool pauseOnFocusLoss = true;
    // Advertising and analytics.
    bool showAds = true;             // off: the ad networks have nothing to show, coin offers say so
    bool sendAnalytics = true;       // off: no events are written (or uploaded)
    std::string analyticsUploadUrl;  // empty: events stay in events.jsonl
    // Actions to SDL scancodes, and to SDL game-controller button names ("a", "start").
    std::map<std::string, int> keyBindings;
    std::map<std::string, std::string> controllerBindings;

    enum class Kind { Number, Whole, Flag, Other };
    struct Info {
        std::string key;
        std::string help;
        std::string defaultText;
        std::string label;  // caption on the settings screen
        std::string group;  // its page there; empty for the key and controller tables
        Kind kind = Kind::Other;
        double min = 0, max = 0, step = 0;
    };

    PlayerSettings();

    // Every setting's key, default and help text, for a settings panel.
    static const std::vector<Info>& Describe();
    // Key-binding actions and their default scancodes; controller actions and buttons.
    static const std::map<std::string, int>& DefaultKeyBindings();
    static const std::map<std::string, std::string>& DefaultControllerBindings();

    // Reads `configDir`/settings.json (defaults when there is none). Returns false when the
    // file had to be repaired; the repaired values are in place either way.
    bool Load(const std::string& configDir);
    // Writes the file when anything differs from what was read or last written. An empty
    // config directory keeps everything in memory.
    bool SaveIfChanged();
    bool Save();

    // One setting by its key (null for no such key), and a change of one: a refused value
    // (wrong type, out of range) leaves it unchanged and says why.
    nlohmann::json Get(const std::string& key) const;
    bool Set(const std::string& key, const nlohmann::json& value, std::string* why = nullptr);
    void ResetToDefaults();

    nlohmann::json ToJson() const;
    // Takes every valid value of `j`; returns the problems found ("fieldOfView: ..."), each
    // of which left that setting at its default.
    std::vector<std::string> FromJson(const nlohmann::json& j);

    const std::string& path() const { return path_; }

  private:
    std::string path_;
    nlohmann::json written_;  // what the file holds, to tell whether a save is needed
};

}  // namespace app
