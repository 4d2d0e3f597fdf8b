#pragma once

namespace roadside {

// Two stored values as properties: they read and write the store directly, nothing is cached.
class StaticVariables {
  public:
    StaticVariables() = delete;

    // "SelectedLevel", 0 when never chosen.
    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    // "CurrentGun", 0 when never chosen.
    static int CurrentGun();
    static void SetCurrentGun(int gun);
};

}  // namespace roadside
