#pragma once

namespace roadside {

// The kinds of story and object sound effects; scene data asks for a sound by its kind.
enum class Audio_Type {
    None = 0,
    Typing = 1,
    Scream = 2,
    DoorCloseSound = 3,
    DoorOpenSound = 4,
    Hammer_Break = 5,
    Pick_Up = 6,
    Multi_Media_Btn = 7,
    Flashlight_Click = 8,
    Key_Unlock = 9,
    Freezing = 10,
};

}  // namespace roadside
