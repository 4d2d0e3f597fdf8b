#pragma once

#include <string>

namespace engine {

// A scene loading in the background: progress runs 0..0.9 while the file is read and
// parsed, then 1 with isDone once the scene has replaced the old ones.
class AsyncOperation {
  public:
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    bool allowSceneActivation = true;
    std::string sceneName;
};

}  // namespace engine
