#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/Key.h"

namespace engine {

// The player's own preferences for this machine (sound, looking, view, window, keys,
// controller) as the game's settings screen sees them. The program supplies the real ones,
// kept in its settings file; each setting is declared once there, and the screen is built
// from these declarations. A world without them has no settings screen to show.
class Preferences {
  public:
    enum class Kind { Number, Whole, Flag };
    struct Entry {
        std::string key;
        std::string label;  // short caption for the screen ("Music volume")
        std::string help;
        std::string group;  // the screen's page ("Sound", "Mouse", "Display")
        Kind kind = Kind::Number;
        double min = 0, max = 1, step = 0.1;
    };

    virtual ~Preferences() = default;

    virtual std::vector<Entry> Entries() const = 0;
    virtual nlohmann::json Get(const std::string& key) const = 0;
    // Takes a value and applies it at once (and keeps it); false, with the reason, when it is
    // not a value of that setting.
    virtual bool Set(const std::string& key, const nlohmann::json& value, std::string* why = nullptr) = 0;
    virtual void ResetToDefaults() = 0;

    // Rebindable actions (every action but the back key), with a caption each, in the order
    // a screen lists them, and the game key each one is on now.
    virtual std::vector<std::pair<std::string, std::string>> KeyActions() const = 0;
    virtual Key BoundKey(const std::string& action) const = 0;
    // Puts `action` on `key`; an action that was on that key moves to the one `action` left.
    virtual bool BindKey(const std::string& action, Key key, std::string* why = nullptr) = 0;

    // Controller actions with captions, the button each is on, and the buttons there are.
    virtual std::vector<std::pair<std::string, std::string>> ControllerActions() const = 0;
    virtual std::string BoundButton(const std::string& action) const = 0;
    virtual std::vector<std::string> ControllerButtons() const = 0;
    virtual bool BindButton(const std::string& action, const std::string& button,
                            std::string* why = nullptr) = 0;
};

}  // namespace engine
