#pragma once

#include <string>

namespace roadside {

// Every change of scene in the shell goes through the loading scene: the scene that is left
// writes where it wants to go under "SceneToLoad" and opens the loading scene, which takes
// it from there.
class SceneFlow {
  public:
    SceneFlow() = delete;

    // Stores `sceneName` as the loading scene's target and opens the loading scene, replacing
    // the current one (at the end of the frame when asked during one).
    static void GoThroughLoading(const std::string& sceneName);
    // The active scene's name.
    static std::string ActiveSceneName();
};

}  // namespace roadside
