#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input/Key.h"

namespace app {

// The keyboard as the game sees it: which SDL scancode gives which game key, and the actions
// a player can move to other keys. Each action is declared once here, with its caption, the
// game key it stands for and its default scancode; the settings file, the window and the
// settings screen all follow this table.
class KeyTable {
  public:
    struct Action {
        std::string name;     // key in the settings file ("moveForward")
        std::string caption;  // on the settings screen ("Walk forward")
        engine::Key gameKey;  // what the game reads; None for the window's own keys
        int defaultScancode;
        bool rebindable = true;  // the back key stays where the platform puts it
    };

    static const std::vector<Action>& Actions();
    static const Action* Find(const std::string& name);
    // Scancode -> game key with no action moved (index by SDL scancode).
    static std::vector<engine::Key> Natural();
    // The game key each action stands for (actions without one are left out).
    static const std::map<std::string, engine::Key>& ActionKeys();
    // The first scancode that naturally gives `key`, or 0.
    static int ScancodeOf(engine::Key key);
    // The game key a scancode naturally gives.
    static engine::Key KeyOf(int scancode);
};

}  // namespace app
