#pragma once

#include <set>
#include <string>
#include <vector>

namespace tools {

// Loads scene and prefab files headless, the way the game loads them, and gathers every error
// instead of stopping at the first bad file. The dump lists a loaded scene in a fixed form
// (paths, world transforms, field values with references as paths), so that reshaping a
// scene into prefabs can be checked to change nothing.
class SceneCheck {
  public:
    explicit SceneCheck(std::string assetsDir);

    // Every scene under scenes/ and every prefab under prefabs/, in path order.
    std::vector<std::string> AllFiles() const;
    // The prefabs that scenes place, directly or through other prefabs. Such a prefab may
    // reach objects of the scene around it, so it is checked as part of those scenes.
    std::set<std::string> PlacedPrefabs() const;
    // Loads one file (relative to the assets folder); its errors join errors(). A prefab is
    // built on its own, as code that instantiates it would.
    bool Check(const std::string& file);
    // Every scene, and every prefab that no scene places; returns how many files failed.
    int CheckAll();
    // The loaded scene `file`, one line an object and one a component; empty and an error
    // when it does not load.
    std::string Dump(const std::string& file);

    const std::vector<std::string>& errors() const { return errors_; }

  private:
    std::string assetsDir_;
    std::vector<std::string> errors_;
};

}  // namespace tools
