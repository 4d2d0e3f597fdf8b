/*
 * Stands between the game's settings screen and a PlayerSettings object that it owns. Reads are
 * answered from that object; a change is checked, stored in it and then put to work through Apply,
 * which sets the sound levels and either hands over to the open window or saves the file. A
 * refused change returns false before Apply, so nothing is altered or written. Key bindings are
 * stored as scancodes and translated to game keys through KeyTable.
 */
#include "app/PlayerPreferences.h"

#include <SDL.h>

#include "app/KeyTable.h"
#include "app/WindowRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace app {

namespace {
// The action names have to match those in PlayerSettings::DefaultControllerBindings, since its
// reader refuses any other name.
const std::vector<std::pair<std::string, std::string>> kControllerCaptions = {
    {"primaryAction", "Use / fill"}, {"back", "Back"}, {"pause", "Pause"}};
}  // namespace

PlayerPreferences::PlayerPreferences(engine::World& world, const std::string& configDir) : world_(world) {
    // Only loads. The values take effect when Apply is called.
    settings_.Load(configDir);
}

void PlayerPreferences::Apply() {
    engine::AudioSystem& audio = world_.audio();
    audio.SetOverallVolume(settings_.masterVolume);
    audio.SetChannelVolume(engine::AudioSystem::Channel::Music, settings_.musicVolume);
    audio.SetChannelVolume(engine::AudioSystem::Channel::Effects, settings_.effectsVolume);
    // Compares addresses, not values: the window is told only if it runs on this very settings
    // object. Otherwise the change is saved here.
    if (WindowRunner* window = WindowRunner::Active(); window && &window->settings() == &settings_)
        window->ApplySettings();
    else
        settings_.SaveIfChanged();
}

std::vector<engine::Preferences::Entry> PlayerPreferences::Entries() const {
    std::vector<Entry> out;
    for (const PlayerSettings::Info& info : PlayerSettings::Describe()) {
        if (info.group.empty()) continue;  // the key and controller tables have their own pages
        Entry e;
        e.key = info.key;
        e.label = info.label;
        e.help = info.help;
        e.group = info.group;
        e.kind = info.kind == PlayerSettings::Kind::Flag    ? Kind::Flag
                 : info.kind == PlayerSettings::Kind::Whole ? Kind::Whole
                                                            : Kind::Number;
        e.min = info.min;
        e.max = info.max;
        e.step = info.step;
        out.push_back(e);
    }
    return out;
}

nlohmann::json PlayerPreferences::Get(const std::string& key) const {
    return settings_.Get(key);
}

bool PlayerPreferences::Set(const std::string& key, const nlohmann::json& value, std::string* why) {
    if (!settings_.Set(key, value, why)) return false;
    Apply();
    return true;
}

void PlayerPreferences::ResetToDefaults() {
    settings_.ResetToDefaults();
    Apply();
}

std::vector<std::pair<std::string, std::string>> PlayerPreferences::KeyActions() const {
    std::vector<std::pair<std::string, std::string>> out;
    // "back" is left out, in line with BindKey, which refuses it.
    for (const KeyTable::Action& a : KeyTable::Actions())
        if (a.rebindable) out.emplace_back(a.name, a.caption);
    return out;
}

engine::Key PlayerPreferences::BoundKey(const std::string& action) const {
    auto it = settings_.keyBindings.find(action);
    // The stored scancode is looked up in the natural layout, so one that has no game key shows as
    // Key::None.
    return it == settings_.keyBindings.end() ? engine::Key::None : KeyTable::KeyOf(it->second);
}

bool PlayerPreferences::BindKey(const std::string& action, engine::Key key, std::string* why) {
    const KeyTable::Action* a = KeyTable::Find(action);
    if (!a || !a->rebindable) {
        if (why) *why = action + " cannot be moved to another key";
        return false;
    }
    // Key::Enter becomes the Return key and Key::Shift the left Shift, as the lowest scancode is
    // chosen.
    const int scancode = KeyTable::ScancodeOf(key);
    if (scancode <= 0 || key == engine::Key::Escape) {
        if (why) *why = engine::KeyName(key) + " cannot be used for " + a->caption;
        return false;
    }
    // Two actions on one key would both fire: the one that had it takes the freed key.
    const int previous = settings_.keyBindings[action];
    for (auto& [other, code] : settings_.keyBindings)
        if (other != action && code == scancode) code = previous;
    settings_.keyBindings[action] = scancode;
    Apply();
    return true;
}

std::vector<std::pair<std::string, std::string>> PlayerPreferences::ControllerActions() const {
    return kControllerCaptions;
}

std::string PlayerPreferences::BoundButton(const std::string& action) const {
    auto it = settings_.controllerBindings.find(action);
    return it == settings_.controllerBindings.end() ? std::string() : it->second;
}

std::vector<std::string> PlayerPreferences::ControllerButtons() const {
    std::vector<std::string> out;
    // These are SDL's own names, the same ones the settings reader parses back, so a name from
    // this list is accepted by BindButton. Buttons that SDL numbers after the d-pad are left out.
    for (int b = SDL_CONTROLLER_BUTTON_A; b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++b)
        if (const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)))
            out.emplace_back(name);
    return out;
}

bool PlayerPreferences::BindButton(const std::string& action, const std::string& button, std::string* why) {
    // Sends the whole map through the checked setter with one entry replaced, so an unknown action
    // or button name is refused there and the stored map stays as it was.
    nlohmann::json all = settings_.Get("controllerBindings");
    all[action] = button;
    if (!settings_.Set("controllerBindings", all, why)) return false;
    Apply();
    return true;
}

}  // namespace app
