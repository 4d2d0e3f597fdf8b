#pragma once

namespace roadside {

// The two panels of the level-selection scene.
enum class SELECTION_SCREENS_ENUM { LEVEL_SELECTION = 0, GAME_MODE = 1 };

}  // namespace roadside
