#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"

namespace engine {

class World;

// Scenes by name: assets/scenes/<name>.json. A single-mode load replaces every loaded scene
// but the persistent one. Asked for during a frame, the change takes effect at the frame's
// end, so the rest of the frame still runs on the old scene.
class SceneManager {
  public:
    explicit SceneManager(World& w);
    ~SceneManager();

    static SceneManager& Get();

    // False (with the reason in lastError and the log) when the file is missing or refused;
    // the old scene then stays. During a frame, true means "queued".
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::string ActiveSceneName() const;
    bool SceneExists(const std::string& name) const;
    const std::string& lastError() const { return lastError_; }
    // How many loads so far were refused or missing (a queued load fails only at frame end).
    int refusedLoads() const { return refusedLoads_; }

    // Called after each scene load with the scene's name.
    int AddLoadedListener(std::function<void(const std::string&)> fn);
    void RemoveLoadedListener(int id);

    // Advances background loads; called by the world once a frame.
    void Update();
    // Swaps scenes now (used at the end of a frame).
    bool LoadNow(const std::string& name, const nlohmann::json* parsed = nullptr);

  private:
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        std::optional<nlohmann::json> doc;
        int frames = 0;
        bool activating = false;
    };
    World& world_;
    std::vector<std::unique_ptr<Pending>> async_;
    std::string lastError_;
    int refusedLoads_ = 0;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
