#pragma once

namespace roadside {

// Outcome of the most recent level, kept by the game manager for the result scene.
enum class LevelCompleteStatus { Successful = 0, Fail = 1 };

}  // namespace roadside
