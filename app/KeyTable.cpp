/*
 * Holds two tables and the lookups over them: the actions with their default scancodes, and the
 * fixed layout from SDL scancodes to game keys. Both are built on first use and then only read, so
 * callers may keep the references and pointers they get. Moved keys are not stored here; the
 * lookups by key and by scancode answer from the fixed layout alone.
 */
#include "app/KeyTable.h"

#include <SDL.h>

namespace app {

using engine::Key;

const std::vector<KeyTable::Action>& KeyTable::Actions() {
    // The names are the keys of the bindings map, so each has to be unique. The default scancodes
    // are distinct too, so no two actions start out on one key. The trailing false on "back" takes
    // it out of rebinding.
    static const std::vector<Action> actions = {
        {"moveForward", "Walk forward", Key::W, SDL_SCANCODE_W},
        {"moveBack", "Walk back", Key::S, SDL_SCANCODE_S},
        {"moveLeft", "Step left", Key::A, SDL_SCANCODE_A},
        {"moveRight", "Step right", Key::D, SDL_SCANCODE_D},
        {"takeNozzle", "Take the nozzle", Key::E, SDL_SCANCODE_E},
        {"startFilling", "Start filling", Key::X, SDL_SCANCODE_X},
        {"fill", "Fill (hold)", Key::Space, SDL_SCANCODE_SPACE},
        {"hangUp", "Hang up the nozzle", Key::R, SDL_SCANCODE_R},
        {"grab", "Grab litter", Key::G, SDL_SCANCODE_G},
        {"basket", "Basket", Key::B, SDL_SCANCODE_B},
        {"throwTrash", "Throw into the bin", Key::T, SDL_SCANCODE_T},
        {"useTerminal", "Use the terminal", Key::C, SDL_SCANCODE_C},
        {"lever", "Delivery lever", Key::L, SDL_SCANCODE_L},
        {"collectFee", "Collect a fee", Key::K, SDL_SCANCODE_K},
        {"serve", "Serve a customer", Key::V, SDL_SCANCODE_V},
        {"drive", "Take or leave your car", Key::H, SDL_SCANCODE_H},
        {"closePanel", "Close the terminal", Key::Q, SDL_SCANCODE_Q},
        {"confirm", "OK", Key::Enter, SDL_SCANCODE_RETURN},
        {"yes", "Yes", Key::Y, SDL_SCANCODE_Y},
        {"no", "No", Key::N, SDL_SCANCODE_N},
        {"pause", "Pause", Key::P, SDL_SCANCODE_P},
        {"screenshot", "Screenshot", Key::F, SDL_SCANCODE_F},
        {"log", "On-screen log", Key::F2, SDL_SCANCODE_F2},
        {"fullscreen", "Fullscreen", Key::None, SDL_SCANCODE_F11},
        {"stats", "Frame statistics", Key::None, SDL_SCANCODE_F3},
        {"back", "Back", Key::Escape, SDL_SCANCODE_ESCAPE, false},
    };
    return actions;
}

const KeyTable::Action* KeyTable::Find(const std::string& name) {
    for (const Action& a : Actions())
        if (a.name == name) return &a;
    return nullptr;
}

std::vector<Key> KeyTable::Natural() {
    // Scancodes that are not filled in below stay Key::None.
    std::vector<Key> t(SDL_NUM_SCANCODES, Key::None);
    // Relies on the letters being consecutive in both enumerations: i = 3 pairs SDL_SCANCODE_D
    // with Key::D. The digit and function-key loops need the same of their ranges.
    for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = static_cast<Key>(static_cast<int>(Key::A) + i);
    // SDL orders the digit row 1..9 then 0.
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = static_cast<Key>(static_cast<int>(Key::Alpha1) + i);
    t[SDL_SCANCODE_0] = Key::Alpha0;
    for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<Key>(static_cast<int>(Key::F1) + i);
    t[SDL_SCANCODE_SPACE] = Key::Space;
    t[SDL_SCANCODE_RETURN] = Key::Enter;
    t[SDL_SCANCODE_KP_ENTER] = Key::Enter;
    t[SDL_SCANCODE_ESCAPE] = Key::Escape;
    t[SDL_SCANCODE_AC_BACK] = Key::Escape;
    t[SDL_SCANCODE_TAB] = Key::Tab;
    t[SDL_SCANCODE_BACKSPACE] = Key::Backspace;
    t[SDL_SCANCODE_DELETE] = Key::Delete;
    t[SDL_SCANCODE_HOME] = Key::Home;
    t[SDL_SCANCODE_END] = Key::End;
    t[SDL_SCANCODE_UP] = Key::UpArrow;
    t[SDL_SCANCODE_DOWN] = Key::DownArrow;
    t[SDL_SCANCODE_LEFT] = Key::LeftArrow;
    t[SDL_SCANCODE_RIGHT] = Key::RightArrow;
    // Left and right modifiers share one game key, as the two Enter keys do, so going from key
    // back to scancode has to pick one.
    t[SDL_SCANCODE_LSHIFT] = t[SDL_SCANCODE_RSHIFT] = Key::Shift;
    t[SDL_SCANCODE_LCTRL] = t[SDL_SCANCODE_RCTRL] = Key::Ctrl;
    t[SDL_SCANCODE_LALT] = t[SDL_SCANCODE_RALT] = Key::Alt;
    return t;
}

const std::map<std::string, Key>& KeyTable::ActionKeys() {
    static const std::map<std::string, Key> m = [] {
        std::map<std::string, Key> out;
        for (const Action& a : Actions())
            if (a.gameKey != Key::None) out[a.name] = a.gameKey;
        return out;
    }();
    return m;
}

int KeyTable::ScancodeOf(Key key) {
    static const std::vector<Key> natural = Natural();
    // Starts at 1 because 0 is the answer for a key that is not in the table. Where several
    // scancodes give one key the lowest wins: Key::Enter yields the main Return key, not the
    // keypad's.
    for (size_t sc = 1; sc < natural.size(); ++sc)
        if (natural[sc] == key) return static_cast<int>(sc);
    return 0;
}

Key KeyTable::KeyOf(int scancode) {
    static const std::vector<Key> natural = Natural();
    // Scancodes can come from the settings file, so the range is tested before the cast and the
    // index.
    if (scancode <= 0 || scancode >= static_cast<int>(natural.size())) return Key::None;
    return natural[static_cast<size_t>(scancode)];
}

}  // namespace app
