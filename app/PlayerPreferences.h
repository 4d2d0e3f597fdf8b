#pragma once

#include <string>

#include "app/PlayerSettings.h"
#include "engine/store/Preferences.h"

namespace engine {
class World;
}

namespace app {

// The program's preferences service: the player's settings file behind the game's settings
// screen. Every change is applied at once (sound levels here; window, mouse, view and keys
// through the open window) and written to the file.
class PlayerPreferences : public engine::Preferences {
  public:
    // Loads `configDir`/settings.json (defaults when there is none; empty keeps them in memory).
    PlayerPreferences(engine::World& world, const std::string& configDir);

    PlayerSettings& settings() { return settings_; }
    // Puts the current values to work: the sound levels, and the window's own settings when
    // a window is open.
    void Apply();

    std::vector<Entry> Entries() const override;
    nlohmann::json Get(const std::string& key) const override;
    bool Set(const std::string& key, const nlohmann::json& value, std::string* why = nullptr) override;
    void ResetToDefaults() override;
    std::vector<std::pair<std::string, std::string>> KeyActions() const override;
    engine::Key BoundKey(const std::string& action) const override;
    bool BindKey(const std::string& action, engine::Key key, std::string* why = nullptr) override;
    std::vector<std::pair<std::string, std::string>> ControllerActions() const override;
    std::string BoundButton(const std::string& action) const override;
    std::vector<std::string> ControllerButtons() const override;
    bool BindButton(const std::string& action, const std::string& button,
                    std::string* why = nullptr) override;

  private:
    engine::World& world_;
    PlayerSettings settings_;
};

}  // namespace app
