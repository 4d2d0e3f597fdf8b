/*
 * Converts between Key values and text through one table indexed by the enum value. Lookup by name
 * lower-cases the input, then tries a single digit, the table and last the other spellings, while
 * the reverse reads the table directly and so never yields an alias.
 */
#include "engine/input/Key.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

// Must follow the order of the Key enum; a key added there without a name here leaves a null entry
// at the end, which KeyFromName would read.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kNames = {
    "None",       "A",         "B",      "C",      "D",      "E",       "F",         "G",
    "H",          "I",         "J",      "K",      "L",      "M",       "N",         "O",
    "P",          "Q",         "R",      "S",      "T",      "U",       "V",         "W",
    "X",          "Y",         "Z",      "Alpha0", "Alpha1", "Alpha2",  "Alpha3",    "Alpha4",
    "Alpha5",     "Alpha6",    "Alpha7", "Alpha8", "Alpha9", "Space",   "Enter",     "Escape",
    "Tab",        "Backspace", "Delete", "Home",   "End",    "UpArrow", "DownArrow", "LeftArrow",
    "RightArrow", "Shift",     "Ctrl",   "Alt",    "F1",     "F2",      "F3",        "F4",
    "F5",         "F6",        "F7",     "F8",     "F9",     "F10",     "F11",       "F12",
};

// Other spellings people write in scripts and settings files.
constexpr std::pair<const char*, Key> kAliases[] = {
    {"return", Key::Enter},     {"esc", Key::Escape},     {"back", Key::Escape},
    {"up", Key::UpArrow},       {"down", Key::DownArrow}, {"left", Key::LeftArrow},
    {"right", Key::RightArrow}, {"control", Key::Ctrl},   {"leftshift", Key::Shift},
    {"rightshift", Key::Shift}, {"leftctrl", Key::Ctrl},  {"rightctrl", Key::Ctrl},
    {"leftalt", Key::Alt},      {"rightalt", Key::Alt},   {"del", Key::Delete},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taking unsigned char matters: tolower is undefined for negative values other than EOF, which
    // non-ASCII bytes can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

Key KeyFromName(std::string_view name) {
    const std::string n = Lower(name);
    if (n.empty()) return Key::None;
    // "7" gives Alpha0 + 7, Alpha7, so the digit keys must stay consecutive in the enum.
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (n[0] - '0'));
    for (size_t i = 1; i < kNames.size(); ++i)
        if (Lower(kNames[i]) == n) return static_cast<Key>(i);
    // Only the input was lower-cased, so an alias containing a capital would never match.
    for (auto& [alias, key] : kAliases)
        if (n == alias) return key;
    return Key::None;
}

std::string KeyName(Key k) {
    auto i = static_cast<size_t>(k);
    // Key::Count or a negative value, which wraps to a huge index, also ends up as "None".
    return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace engine
