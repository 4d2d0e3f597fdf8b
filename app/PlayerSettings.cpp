/*
 * Keeps the player's settings in memory and in a JSON file, driven by one table that says how each
 * setting is written, checked and reset. Get, Set, ToJson, FromJson and Describe all walk that
 * table, so a new setting needs a member and one entry. Load fixes the path and remembers in
 * written_ what the file is taken to hold; SaveIfChanged compares the present values with it and
 * calls Save only on a difference. With an empty path everything stays in memory and saving
 * reports success.
 */
#include "app/PlayerSettings.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/KeyTable.h"
#include "engine/platform/Log.h"
#include "engine/store/JsonText.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "settings.json";

// One declared setting: its key, default, help and how it moves between the object and JSON.
struct Setting {
    // Name in the file and the argument of Get and Set. It has to be unique, since lookups stop at
    // the first match.
    std::string key;
    std::string help;
    std::string label;
    // Empty for settings that PlayerPreferences::Entries leaves out, which are the two binding
    // tables.
    std::string group;
    PlayerSettings::Kind kind = PlayerSettings::Kind::Other;
    // Set by Number only; the other kinds leave all three at 0.
    double lo = 0, hi = 0, step = 0;
    // Its output has to be accepted by read, because it is what Save puts in the file and the next
    // Load takes in.
    std::function<json(const PlayerSettings&)> write;
    // Takes the value or explains why not (the setting then keeps its default).
    std::function<std::string(PlayerSettings&, const json&)> read;
    // Takes the value from a fresh PlayerSettings or its default tables and touches no other
    // member.
    std::function<void(PlayerSettings&)> reset;
};

// Defaults are the member initialisers of PlayerSettings, so each is written in one place.
template <class T>
Setting Number(const char* key, T PlayerSettings::*member, T lo, T hi, T step, const char* label,
               const char* group, const char* help) {
    Setting s;
    s.key = key;
    s.help = help;
    s.label = label;
    s.group = group;
    // The member's type picks the kind: an int such as frameCap becomes Whole, a float Number.
    s.kind = std::is_integral_v<T> ? PlayerSettings::Kind::Whole : PlayerSettings::Kind::Number;
    s.lo = static_cast<double>(lo);
    s.hi = static_cast<double>(hi);
    s.step = static_cast<double>(step);
    s.write = [member](const PlayerSettings& p) { return json(p.*member); };
    s.reset = [member](PlayerSettings& p) { p.*member = PlayerSettings().*member; };
    s.read = [member, lo, hi](PlayerSettings& p, const json& j) -> std::string {
        if (!j.is_number()) return "expected a number";
        double v = j.get<double>();
        // Comparisons with NaN are false, so the range test alone would let it through. Testing
        // the range before the cast below matters as well, since converting a double that does not
        // fit an int is undefined.
        if (!std::isfinite(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi))
            return "expected " + json(lo).dump() + " to " + json(hi).dump() + ", got " + j.dump();
        if constexpr (std::is_integral_v<T>) {
            // For frameCap, 60 and 60.0 pass, while 59.5 is refused instead of being cut to 59.
            if (v != std::floor(v)) return "expected a whole number";
        }
        p.*member = static_cast<T>(v);
        return {};
    };
    return s;
}

Setting Flag(const char* key, bool PlayerSettings::*member, const char* label, const char* group,
             const char* help) {
    Setting s;
    s.key = key;
    s.help = help;
    s.label = label;
    s.group = group;
    s.kind = PlayerSettings::Kind::Flag;
    s.write = [member](const PlayerSettings& p) { return json(p.*member); };
    s.reset = [member](PlayerSettings& p) { p.*member = PlayerSettings().*member; };
    s.read = [member](PlayerSettings& p, const json& j) -> std::string {
        // 0 and 1 are refused; only JSON's true and false count.
        if (!j.is_boolean()) return "expected true or false";
        p.*member = j.get<bool>();
        return {};
    };
    return s;
}

const std::vector<Setting>& Settings() {
    // Built once, on first use. The order of the entries is the order in which Describe lists
    // them, and so the order of PlayerPreferences::Entries.
    static const std::vector<Setting> all = [] {
        // Number deduces T from the member and from the three numbers after it, so they have to be
        // of one type: 0.0f for a float member, 0 for an int. A plain 0.0 for a float does not
        // compile.
        std::vector<Setting> v = {
            Number("masterVolume", &PlayerSettings::masterVolume, 0.0f, 1.0f, 0.1f, "Overall volume", "Sound",
                   "Loudness of everything, 0 to 1"),
            Number("musicVolume", &PlayerSettings::musicVolume, 0.0f, 1.0f, 0.1f, "Music volume", "Sound",
                   "Loudness of music, 0 to 1"),
            Number("effectsVolume", &PlayerSettings::effectsVolume, 0.0f, 1.0f, 0.1f, "Effects volume",
                   "Sound", "Loudness of sound effects, 0 to 1"),
            Flag("muteInBackground", &PlayerSettings::muteInBackground, "Mute in background", "Sound",
                 "Silence while the window is not in front"),
            Number("mouseSensitivity", &PlayerSettings::mouseSensitivity, 0.05f, 10.0f, 0.25f,
                   "Mouse sensitivity", "Mouse", "How far the view turns for a mouse movement"),
            Flag("invertLook", &PlayerSettings::invertLook, "Invert Y", "Mouse",
                 "Moving the mouse up looks down"),
            Flag("headBob", &PlayerSettings::headBob, "Head bob", "Mouse", "The view sways while walking"),
            Number("fieldOfView", &PlayerSettings::fieldOfView, 0.0f, 120.0f, 5.0f, "Field of view",
                   "Display",
                   "Vertical view angle of the player's camera in degrees (40 to 120); 0 keeps the scene's"),
            Flag("fullscreen", &PlayerSettings::fullscreen, "Fullscreen", "Display",
                 "Fill the screen (F11 or Alt+Enter switches)"),
            Flag("vsync", &PlayerSettings::vsync, "Vsync", "Display", "Wait for the display between frames"),
            Number("frameCap", &PlayerSettings::frameCap, 0, 1000, 30, "Frame cap", "Display",
                   "Most frames a second; 0 for no limit"),
            Flag("pauseOnFocusLoss", &PlayerSettings::pauseOnFocusLoss, "Pause in background", "Display",
                 "Stop the game while the window is not in front"),
            Flag("showAds", &PlayerSettings::showAds, "Show ads", "Privacy",
                 "Show the studio's promotions as ads; off also means no coin videos"),
            Flag("sendAnalytics", &PlayerSettings::sendAnalytics, "Play statistics", "Privacy",
                 "Keep a log of play events (events.jsonl in the data directory)"),
        };
        // Filled in by hand, since Number and Flag do not cover a text.
        Setting upload;
        upload.key = "analyticsUploadUrl";
        upload.help =
            "Send the play events in batches to this http(s) address; empty keeps them on this machine";
        upload.label = "Statistics upload address";
        upload.group = "Privacy";
        upload.write = [](const PlayerSettings& p) { return json(p.analyticsUploadUrl); };
        upload.reset = [](PlayerSettings& p) { p.analyticsUploadUrl.clear(); };
        upload.read = [](PlayerSettings& p, const json& j) -> std::string {
            if (!j.is_string()) return "expected a text";
            const std::string url = j.get<std::string>();
            if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
                return "expected an http:// or https:// address";
            p.analyticsUploadUrl = url;
            return {};
        };
        v.push_back(upload);
        // A view angle below 40 degrees is not a setting anyone means; 0 is "the scene's".
        Setting& fov =
            *std::find_if(v.begin(), v.end(), [](const Setting& x) { return x.key == "fieldOfView"; });
        // Copied before fov.read is replaced, so the new reader can call the old one: 20 is
        // refused here, 0 and 75 go through, and 130 is refused by the old range check. The fov
        // reference points into v, so this has to be finished before the push_back calls below,
        // which may move the elements.
        auto plain = fov.read;
        fov.read = [plain](PlayerSettings& p, const json& j) -> std::string {
            if (j.is_number() && j.get<double>() > 0 && j.get<double>() < 40)
                return "expected 0 or 40 to 120, got " + j.dump();
            return plain(p, j);
        };

        // Label and group stay empty, which keeps this table out of the general settings list.
        Setting keys;
        keys.key = "keyBindings";
        keys.help = "Keys of the actions, as SDL scancodes";
        keys.write = [](const PlayerSettings& p) { return json(p.keyBindings); };
        keys.reset = [](PlayerSettings& p) { p.keyBindings = PlayerSettings::DefaultKeyBindings(); };
        // Takes good entries and collects a problem for each bad one, so one wrong line in the
        // file does not cost the player the other keys. Actions that are missing or refused keep
        // what p had, which is the default when FromJson calls this. Through Set, a single problem
        // refuses the whole object.
        keys.read = [](PlayerSettings& p, const json& j) -> std::string {
            if (!j.is_object()) return "expected an object of action: scancode";
            std::string problems;
            for (auto& [action, code] : j.items()) {
                if (!PlayerSettings::DefaultKeyBindings().count(action)) {
                    problems += (problems.empty() ? "" : "; ") + ("unknown action \"" + action + "\"");
                } else if (!code.is_number_integer() || code.get<int>() <= SDL_SCANCODE_UNKNOWN ||
                           code.get<int>() >= SDL_NUM_SCANCODES) {
                    problems += (problems.empty() ? "" : "; ") + (action + " is not a scancode");
                } else {
                    p.keyBindings[action] = code.get<int>();
                }
            }
            return problems;
        };
        v.push_back(keys);

        Setting pads;
        pads.key = "controllerBindings";
        pads.help = "Game-controller buttons of the actions (a, b, x, y, start, back, ...)";
        pads.write = [](const PlayerSettings& p) { return json(p.controllerBindings); };
        pads.reset = [](PlayerSettings& p) {
            p.controllerBindings = PlayerSettings::DefaultControllerBindings();
        };
        // Works entry by entry, like the key reader above. The button is stored as its SDL name,
        // which is checked by asking SDL to parse it.
        pads.read = [](PlayerSettings& p, const json& j) -> std::string {
            if (!j.is_object()) return "expected an object of action: button";
            std::string problems;
            for (auto& [action, button] : j.items()) {
                if (!PlayerSettings::DefaultControllerBindings().count(action)) {
                    problems += (problems.empty() ? "" : "; ") + ("unknown action \"" + action + "\"");
                } else if (!button.is_string() ||
                           SDL_GameControllerGetButtonFromString(button.get<std::string>().c_str()) ==
                               SDL_CONTROLLER_BUTTON_INVALID) {
                    problems += (problems.empty() ? "" : "; ") + (action + " is not a controller button");
                } else {
                    p.controllerBindings[action] = button.get<std::string>();
                }
            }
            return problems;
        };
        v.push_back(pads);
        return v;
    }();
    return all;
}

}  // namespace

// Fills both maps completely, so code that looks up a known action finds an entry even before a
// file is loaded.
PlayerSettings::PlayerSettings()
    : keyBindings(DefaultKeyBindings()), controllerBindings(DefaultControllerBindings()) {}

const std::map<std::string, int>& PlayerSettings::DefaultKeyBindings() {
    static const std::map<std::string, int> keys = [] {
        std::map<std::string, int> out;
        // Covers all actions, also "back" and the window's own ones, because this map also decides
        // which names the file may use.
        for (const KeyTable::Action& a : KeyTable::Actions()) out[a.name] = a.defaultScancode;
        return out;
    }();
    return keys;
}

const std::map<std::string, std::string>& PlayerSettings::DefaultControllerBindings() {
    static const std::map<std::string, std::string> buttons = {
        {"primaryAction", "a"}, {"back", "b"}, {"pause", "start"}};
    return buttons;
}

const std::vector<PlayerSettings::Info>& PlayerSettings::Describe() {
    static const std::vector<Info> infos = [] {
        std::vector<Info> out;
        PlayerSettings defaults;
        for (const Setting& s : Settings())
            out.push_back(
                {s.key, s.help, s.write(defaults).dump(), s.label, s.group, s.kind, s.lo, s.hi, s.step});
        return out;
    }();
    return infos;
}

json PlayerSettings::Get(const std::string& key) const {
    for (const Setting& s : Settings())
        if (s.key == key) return s.write(*this);
    // Becomes a JSON null, which tells an unknown key from a real value.
    return nullptr;
}

// Changes memory only; writing the file is up to the caller, as PlayerPreferences::Apply does.
bool PlayerSettings::Set(const std::string& key, const json& value, std::string* why) {
    for (const Setting& s : Settings()) {
        if (s.key != key) continue;
        // Read into a copy, so a refused value leaves the setting as it was (not at its default).
        PlayerSettings trial = *this;
        // The copy carries path_ and written_ along, so moving it back on success leaves the link
        // to the file intact. It also undoes the entries a binding reader had already taken before
        // it found a bad one.
        std::string problem = s.read(trial, value);
        if (!problem.empty()) {
            if (why) *why = key + ": " + problem;
            return false;
        }
        *this = std::move(trial);
        return true;
    }
    if (why) *why = key + ": not a setting";
    return false;
}

void PlayerSettings::ResetToDefaults() {
    // Leaves path_ and written_ alone, so the next SaveIfChanged sees the difference and writes
    // the defaults.
    for (const Setting& s : Settings()) s.reset(*this);
}

json PlayerSettings::ToJson() const {
    json j = json::object();
    for (const Setting& s : Settings()) j[s.key] = s.write(*this);
    return j;
}

std::vector<std::string> PlayerSettings::FromJson(const json& j) {
    std::vector<std::string> problems;
    if (!j.is_object()) {
        // Nothing in such a value can be read, so earlier values are dropped too and the object
        // ends at its defaults.
        for (const Setting& s : Settings()) s.reset(*this);
        problems.push_back("expected an object of settings");
        return problems;
    }
    for (const Setting& s : Settings()) {
        // Reset comes before the read, so a missing or refused setting ends at its default and not
        // at an earlier value. A missing one is no problem: a file that holds only "vsync" loads
        // cleanly.
        s.reset(*this);
        if (!j.contains(s.key)) continue;
        std::string why = s.read(*this, j[s.key]);
        if (!why.empty()) problems.push_back(s.key + ": " + why);
    }
    // Unknown names are reported, which makes Load return false. They vanish at the next save,
    // because ToJson writes known settings only.
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (const Setting& s : Settings()) known = known || s.key == key;
        if (!known) problems.push_back(key + ": not a setting");
    }
    return problems;
}

bool PlayerSettings::Load(const std::string& configDir) {
    *this = PlayerSettings();
    // The assignment above has emptied path_ too, so from here on Save and SaveIfChanged do
    // nothing and return true.
    if (configDir.empty()) return true;
    path_ = (fs::path(configDir) / kFileName).string();
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        written_ = ToJson();  // nothing on disk yet: the first change writes the file
        return true;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // Closed before the rename further down, which some platforms refuse while a file is open.
    in.close();
    std::string error;
    auto parsed = engine::JsonText::Parse(ss.str(), path_, &error);
    if (!parsed) {
        // Keep the player's file for them to look at, beside any kept before; start over
        // with defaults.
        std::error_code ec;
        std::string kept = path_ + ".broken";
        // A rename can replace an existing file without a word, so a free name is looked for
        // first: .broken, then .broken-2, then .broken-3. symlink_status looks at the link itself,
        // so a link whose target is gone counts as taken as well.
        for (int n = 2; fs::exists(fs::symlink_status(kept, ec)); ++n)
            kept = path_ + ".broken-" + std::to_string(n);
        fs::rename(path_, kept, ec);
        engine::Log::Warning(
            "Player settings are not readable (" + error + "); using defaults, the old file is kept as " +
            (ec ? std::string("it was (it could not be moved: ") + ec.message() + ")" : kept));
        // A null never equals the object that ToJson builds, so the next SaveIfChanged writes a
        // new file.
        written_ = json();
        return false;
    }
    const json& j = *parsed;
    auto problems = FromJson(j);
    for (const std::string& p : problems)
        engine::Log::Warning("Player settings " + path_ + ": " + p + "; using the default");
    // What we read, repaired: a repaired file is rewritten on the next save.
    written_ = problems.empty() ? ToJson() : j;
    // False tells that something was refused; the object is usable either way, with defaults in
    // the refused places.
    return problems.empty();
}

bool PlayerSettings::SaveIfChanged() {
    // After a clean load written_ holds ToJson's result, not the file's text. A file that leaves
    // out some settings, or a 0.7 that turns into the nearest float, therefore does not count as a
    // change.
    if (path_.empty() || ToJson() == written_) return true;
    return Save();
}

bool PlayerSettings::Save() {
    if (path_.empty()) return true;
    const json j = ToJson();
    std::error_code ec;
    // The error is not looked at here, since a missing directory shows when the file below cannot
    // be opened.
    fs::create_directories(fs::path(path_).parent_path(), ec);
    // A crash while writing leaves the old file whole: write beside it, then rename.
    const std::string tmp = path_ + ".tmp";
    {
        // The inner block ends the stream's life, so the file is flushed and closed before it is
        // renamed.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << "\n";
        if (!out) {
            engine::Log::Error("Player settings not saved: cannot write " + tmp);
            return false;
        }
    }
    // Both names are in the same directory, so the rename stays within one file system and
    // replaces the old file in one step.
    fs::rename(tmp, path_, ec);
    if (ec) {
        // Logged before the removal, which reuses ec and would overwrite the reason.
        engine::Log::Error("Player settings not saved: " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    // Set only after the rename has worked. After a failure written_ keeps its old value, so the
    // next SaveIfChanged tries again.
    written_ = j;
    return true;
}

}  // namespace app
