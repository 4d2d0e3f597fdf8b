#pragma once

#include <string>
#include <string_view>

namespace engine {

// Keyboard keys the game reads. Left and right modifier keys are folded into one key each,
// since nothing in the game tells them apart.
enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    Home,
    End,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Shift,
    Ctrl,
    Alt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "W", "5", "Alpha5", "Space", "Enter" (or "Return"), "Escape" (or "Esc", "Back"), "Up" (or
// "UpArrow"), "F1", ...; case does not matter. Key::None when the name is unknown.
Key KeyFromName(std::string_view name);
// The canonical name ("W", "Alpha5", "UpArrow"); "None" for Key::None.
std::string KeyName(Key k);

}  // namespace engine
